#pragma once
// A quest notification: the character's face, the quest's cargo and a
// sentence that depends on the cargo ("m_" + cargo type). It closes by itself
// once it has been in view for lifeTime seconds since it became active (time
// under a panel opened over it does not count), or when its close button is
// pressed; the end of its closing animation (Disable) hands over to the next
// notification and removes this one. Its play button starts the quest.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Image;
class SetText;
class Sprite;
class TaskDetail;

class NotifQuest : public Component {
public:
    Ref<Image> phoneNotifFace;
    Ref<TaskDetail> hasTime;
    Ref<TaskDetail> noTime;
    Ref<SetText> questText;
    Ref<Animator> anim;
    float lifeTime = 10;
    float startTime = 0;
    bool notified = false;

    void SetUpTaskDetail(std::shared_ptr<Sprite> phoneNotifFacedprite, std::string item, std::string time,
                         std::shared_ptr<Sprite> itemImg, std::string questID, int cargotype);
    void OpenLevel();
    void Close();
    void Disable();
    const std::string& questId() const { return idQuest; }

    void OnEnable() override;
    void Update() override;
    static void Describe(Schema<NotifQuest>& s);

private:
    bool Covered() const;

    std::string idQuest;
};
