#pragma once
// A character's pin on the map. Set up for the character's last playable
// quest, it shows the pin graphic; pressing the pin opens the detail balloon
// (ShowDetails) with the quest's cargo, and the balloon's button starts the
// quest (LoadQuest). NoQuest hides the whole pin.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Sprite;
class TaskDetail;

class LevelButton : public Component {
public:
    Ref<GameObject> pin;
    Ref<GameObject> questDetails;
    Ref<TaskDetail> hasTime;
    Ref<TaskDetail> noTime;
    std::string questId;

    void SetUpTaskDetail(std::string item, std::string time, std::shared_ptr<Sprite> itemImg, std::string idQuest);
    void NoQuest();
    void ShowDetails();
    void CloseDetails();
    void LoadQuest();
    bool detailsShown() const;

    void Awake() override;
    static void Describe(Schema<LevelButton>& s);

private:
    Ref<Animator> animator_;
};
