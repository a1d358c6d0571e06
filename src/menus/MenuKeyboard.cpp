/*
 * Turns each Escape press into one step back through the menu. Update filters the key and Escape
 * walks a fixed list of panels, closes the first one it finds showing and returns, so one press
 * never closes two layers. The order of the tests is the stacking order, so a new panel has to be
 * inserted where it lies on screen.
 */
#include "menus/MenuKeyboard.h"

#include "menus/DisableSplash.h"
#include "menus/FriendProgress.h"
#include "menus/FriendQuestLog.h"
#include "menus/LanguageList.h"
#include "menus/LevelButton.h"
#include "menus/MainMenuController.h"
#include "menus/NotifQuest.h"
#include "menus/QuitPrompt.h"
#include "menus/SettingsController.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/animation/Animator.h"
#include "platform/run/Application.h"
#include "platform/core/Input.h"
#include "platform/schema/Schema.h"

void MenuKeyboard::Describe(Schema<MenuKeyboard>& s) {
    s.Field("menu", &MenuKeyboard::menu);
    s.Field("settings", &MenuKeyboard::settings);
    s.Field("languages", &MenuKeyboard::languages);
    s.Field("quitPrompt", &MenuKeyboard::quitPrompt);
}

namespace {
// Tests activeInHierarchy, so a panel under a hidden parent does not count as shown and cannot
// swallow the key.
bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
}  // namespace

void MenuKeyboard::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !AdPlaceholder::IsAnyOpen()) Escape();
}

bool MenuKeyboard::Escape() {
    MainMenuController* m = menu.get();
    if (QuitPrompt* prompt = quitPrompt.get(); prompt && prompt->isOpen()) {
        prompt->Cancel();
        return true;
    }
    if (LanguageList* list = languages.get(); list && list->IsOpen()) {
        list->Close();
        return true;
    }
    // Closing only starts the panel's animation; until its Disable runs the panel is still shown,
    // and another Escape lands here again.
    if (SettingsController* panel = settings.get(); panel && Shown(panel->gameObject())) {
        panel->ButtonCloseSettings();
        return true;
    }
    // The panels above have their own references and work without a menu; everything below, the
    // quit prompt included, needs it.
    if (!m) return false;
    if (Shown(m->RateWindow.get())) {
        m->CloseRate();
        return true;
    }
    if (m->friendQuestLog && Shown(m->friendQuestLog->gameObject())) {
        m->CloseFriendQuestLog();
        return true;
    }
    if (m->friendProgress && Shown(m->friendProgress->gameObject())) {
        m->CloseFriends();
        return true;
    }
    if (m->taskAnimator && Shown(m->taskAnimator->gameObject())) {
        m->CloseTasks();
        return true;
    }
    if (m->friendAnim && Shown(m->friendAnim->gameObject())) {
        m->CloseNewFriend();
        return true;
    }
    if (m->disableSplash && Shown(m->disableSplash->gameObject())) {
        m->disableSplash->Disable();
        return true;
    }
    // A notification already closing has notified set and is passed over, so the key reaches what
    // lies behind it.
    for (NotifQuest* notification : GameObject::FindObjectsOfType<NotifQuest>()) {
        if (!notification->notified) {
            notification->Close();
            return true;
        }
    }
    for (const Ref<LevelButton>& pin : m->questButtons) {
        if (pin && Shown(pin->gameObject()) && pin->detailsShown()) {
            m->CloseDetails();
            return true;
        }
    }
    // Reached when nothing was open. The result is false whether or not the prompt opens, and it
    // stays shut where the platform cannot quit.
    if (QuitPrompt* prompt = quitPrompt.get(); prompt && Application::kCanQuit) prompt->Open();
    return false;
}
