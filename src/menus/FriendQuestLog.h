#pragma once
// A friend's quest log: the friend's portrait, name and hearts, and one
// button per quest of the friend in table order (the children of
// questLogButtons; a friend has at most that many quests). Its closing
// animation ends in Disable, which goes back to the friends list unless the
// log was left with CloseAll.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class HeartProgress;
class Image;
class Sprite;

class FriendQuestLog : public Component {
public:
    Ref<HeartProgress> heartProgress;
    Ref<Image> personajeImage;
    Ref<Image> personajeNameImage;
    Ref<Image> fondo;
    std::vector<std::shared_ptr<Sprite>> fondosFriendQuestLogSprite;
    std::vector<std::shared_ptr<Sprite>> personajeNameSprites;
    std::vector<std::shared_ptr<Sprite>> buttonQuestLogSprite;
    Ref<GameObject> questLogButtons;
    Ref<Animator> anim;

    void SetupQuestLog(int personaje);
    void Open();
    void Close();
    void CloseAll();
    void Disable();
    // The character the log was filled for last.
    int personaje() const { return personaje_; }
    static void Describe(Schema<FriendQuestLog>& s);

private:
    bool closeAll = false;
    int personaje_ = -1;
};
