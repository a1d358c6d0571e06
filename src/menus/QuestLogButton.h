#pragma once
// One quest in a friend's quest log: its number within the character, its
// cargo when playable, and a press that starts it. A quest not yet playable
// shows its number dimmed and cannot be pressed; a finished one wears the done
// mark (and stays playable, to be played again).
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
    Ref<GameObject> doneMark;  // shown on a finished quest; may be empty

    void SetUpLogButton(std::shared_ptr<Sprite> questLogButtImage, std::string itemCount, std::string time,
                        std::shared_ptr<Sprite> itemImg, int questNumer, bool unlocked, std::string IDquest);
    // Shows or hides the done mark.
    void SetDone(bool done);
    void OpenQuest();
    static void Describe(Schema<QuestLogButton>& s);
};
