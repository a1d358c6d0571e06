#pragma once
// The friends list: one button per character, showing the friend's picture
// and hearts once met (or with GeneralManager.unlockAll), a locked picture and
// an inert button before. Each closing animation ends in Disable, which goes
// on to the friend's quest log or, after CloseAll, leaves the friends screens.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Image;
class Sprite;

class FriendProgress : public Component {
public:
    std::vector<Ref<Image>> friends;  // by character; the object carries a button and a heart row
    std::vector<std::shared_ptr<Sprite>> lockedSprites;
    std::vector<std::shared_ptr<Sprite>> unlockedSprites;
    Ref<Animator> anim;

    void Open();
    void SetupUnlockedFriends();
    void Close();
    void CloseAll();
    void Disable();
    static void Describe(Schema<FriendProgress>& s);

private:
    bool closeAll = false;
};
