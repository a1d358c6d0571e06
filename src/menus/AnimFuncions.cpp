/*
 * Hides its own object, then asks the main menu, if there is one, to prepare its notifications;
 * both methods are offered as schema operations.
 */
#include "menus/AnimFuncions.h"

#include "menus/MainMenuController.h"
#include "platform/schema/Schema.h"

void AnimFuncions::Describe(Schema<AnimFuncions>& s) {
    s.Operation("Disable", &AnimFuncions::Disable);
    s.Operation("PlayRateMusic", &AnimFuncions::PlayRateMusic);
}

void AnimFuncions::Disable() {
    gameObject()->SetActive(false);
    if (MainMenuController* menu = MainMenuController::Instance.get()) menu->PrepareNotifications();
}
