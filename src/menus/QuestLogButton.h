#pragma once
// One quest in a friend's quest log: its number within the character, its
// cargo when playable, and a press that starts it. A quest not yet playable
// shows its number dimmed and cannot be pressed.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Button;
class Image;
class Sprite;
class TaskDetail;
class Text;

class QuestLogButton : public Component {
public:
    Ref<Text> questNumText;
    Ref<Image> questLogImage;
    Ref<TaskDetail> hasTime;
    Ref<TaskDetail> noTime;
    Ref<Button> button;
    std::string questid;

    void SetUpLogButton(std::shared_ptr<Sprite> questLogButtImage, std::string itemCount, std::string time,
                        std::shared_ptr<Sprite> itemImg, int questNumer, bool unlocked, std::string IDquest);
    void OpenQuest();
    static void Describe(Schema<QuestLogButton>& s);
};
