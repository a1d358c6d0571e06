/*
 * The prompt is its own game object: Open activates it and Cancel deactivates it, so isOpen needs
 * no separate flag. Quit logs before ending the application.
 */
#include "menus/QuitPrompt.h"

#include "menus/MenuSound.h"
#include "platform/run/Application.h"
#include "platform/core/Log.h"
#include "platform/schema/Schema.h"

void QuitPrompt::Describe(Schema<QuitPrompt>& s) {
    s.Operation("Open", &QuitPrompt::Open);
    s.Operation("Cancel", &QuitPrompt::Cancel);
    s.Operation("Quit", &QuitPrompt::Quit);
}

void QuitPrompt::Open() {
    gameObject()->SetActive(true);
    MenuSound::Button();
}

void QuitPrompt::Cancel() {
    MenuSound::Button();
    gameObject()->SetActive(false);
}

void QuitPrompt::Quit() {
    Log::Write("quit from the main menu");
    Application::Quit();
}
