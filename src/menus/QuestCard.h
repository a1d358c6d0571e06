#pragma once
// A card in the task list: the character's card picture and the quest's
// cargo; pressing it starts the quest.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Image;
class Sprite;
class TaskDetail;

class QuestCard : public Component {
public:
    Ref<Image> personajeCardImg;
    Ref<TaskDetail> hasTime;
    Ref<TaskDetail> noTime;
    std::string idQuest;

    void SetUpTaskDetail(std::shared_ptr<Sprite> personajeCardsprite, std::string item, std::string time,
                         std::shared_ptr<Sprite> itemImg, std::string questID);
    void OpenLevel();
    static void Describe(Schema<QuestCard>& s);
};
