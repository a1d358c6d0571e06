/*
 * Shows which friends the player has met, and leaves by one of two routes. Open activates the
 * panel and refreshes each friend's picture, button, mark and hearts from the saved values. Close
 * and CloseAll both fire the same animator trigger and differ only in closeAll, which Disable
 * later reads to choose the menu's next step before hiding the panel.
 */
#include "menus/FriendProgress.h"

#include "menus/HeartProgress.h"
#include "menus/MainMenuController.h"
#include "platform/animation/Animator.h"
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/GeneralManager.h"

void FriendProgress::Describe(Schema<FriendProgress>& s) {
    s.Field("friends", &FriendProgress::friends);
    s.Field("lockedSprites", &FriendProgress::lockedSprites);
    s.Field("unlockedSprites", &FriendProgress::unlockedSprites);
    s.Field("anim", &FriendProgress::anim);
    s.Field("closeAll", &FriendProgress::closeAll);
    s.Operation("Open", &FriendProgress::Open);
    s.Operation("SetupUnlockedFriends", &FriendProgress::SetupUnlockedFriends);
    s.Operation("Close", &FriendProgress::Close);
    s.Operation("CloseAll", &FriendProgress::CloseAll);
    s.Operation("Disable", &FriendProgress::Disable);
}

void FriendProgress::Open() {
    gameObject()->SetActive(true);
    SetupUnlockedFriends();
}

void FriendProgress::SetupUnlockedFriends() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return;
    for (size_t i = 0; i < friends.size(); ++i) {
        Image* image = friends[i].get();
        // One index runs through the friends, the manager's save keys and both sprite lists. A
        // friend without an image or a key is skipped and keeps its present look.
        if (!image || i >= manager->personajePlayerP.size()) continue;
        const std::string& key = manager->personajePlayerP[i];
        // The default of -1 tells a key never saved from a saved 0: a stored 0 counts as met.
        // unlockAll shows every friend as met without writing anything.
        const bool met = PlayerPrefs::GetInt(key, -1) != -1 || manager->unlockAll;
        Button* button = image->GetComponent<Button>();
        Transform* t = image->transform();
        // The mark is taken to be the image's first child, so the order of the children matters.
        GameObject* metMark = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
        if (met) {
            if (i < unlockedSprites.size()) image->sprite = unlockedSprites[i];
            if (metMark) metMark->SetActive(true);
            if (HeartProgress* hearts = image->gameObject()->GetComponentInChildren<HeartProgress>(true)) {
                // A friend shown only because of unlockAll has no saved value and gets 0 here.
                hearts->SetupCorazones(PlayerPrefs::GetInt(key, 0));
            }
            if (button) button->interactable = true;
        } else {
            if (i < lockedSprites.size()) image->sprite = lockedSprites[i];
            if (button) button->interactable = false;
            if (metMark) metMark->SetActive(false);
        }
    }
}

void FriendProgress::Close() {
    // Set on each close, so that a choice left from an earlier CloseAll does not decide what
    // Disable does.
    closeAll = false;
    if (Animator* a = anim.get()) a->SetTrigger("Close");
}

void FriendProgress::CloseAll() {
    closeAll = true;
    if (Animator* a = anim.get()) a->SetTrigger("Close");
}

void FriendProgress::Disable() {
    if (MainMenuController* menu = MainMenuController::Instance.get()) {
        // Closing all shuts the menu's friend canvas; a plain close goes on to the friend quest
        // log.
        if (closeAll) {
            menu->CloseFriendCanvas();
        } else {
            menu->OpenFriendQuestLog();
        }
    }
    gameObject()->SetActive(false);
}
