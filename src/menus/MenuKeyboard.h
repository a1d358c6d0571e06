#pragma once
// Escape on the main menu closes what is open, the topmost first: the quit
// prompt, the settings' language list, the settings, the rate prompt, a quest
// log, the friends list, the task list, the new-friend introduction, the
// splash overlay, the notification on screen, a pin's balloon. On the bare map it asks whether to quit. An ad in
// front takes Escape itself.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class LanguageList;
class MainMenuController;
class QuitPrompt;
class SettingsController;

class MenuKeyboard : public Component {
public:
    Ref<MainMenuController> menu;
    Ref<SettingsController> settings;
    Ref<LanguageList> languages;
    Ref<QuitPrompt> quitPrompt;

    // What Escape does now; true when it closed something rather than asking to quit.
    bool Escape();

    void Update() override;
    static void Describe(Schema<MenuKeyboard>& s);
};
