/*
 * Lets the player pick a language and keeps the check marks in step with the manager's language_.
 * The marks are redrawn whenever the object is enabled and again after a choice, so the list holds
 * no selection of its own. Choose passes the language to GeneralManager and then closes the list
 * through the same path as Close.
 */
#include "menus/LanguageList.h"

#include <string>

#include "localization/LanguageCode.h"
#include "menus/MenuSound.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/schema/Schema.h"
#include "progression/GeneralManager.h"

void LanguageList::Describe(Schema<LanguageList>& s) {
    s.Field("checks", &LanguageList::checks);
    s.Operation("Open", &LanguageList::Open);
    s.Operation("Close", &LanguageList::Close);
    s.Operation("Disable", &LanguageList::Disable);
    s.Operation("Choose", &LanguageList::Choose);
}

void LanguageList::OnEnable() {
    anim_ = GetComponent<Animator>();
    ShowChecks();
}

void LanguageList::Open() {
    gameObject()->SetActive(true);
    MenuSound::Button();
}

void LanguageList::Close() {
    MenuSound::Button();
    // Without an animator no closing animation would call Disable, so the list hides at once.
    if (Animator* a = anim_.get()) a->SetTrigger("Close");
    else Disable();
}

void LanguageList::Disable() { gameObject()->SetActive(false); }

// Still true while the closing animation plays, until Disable runs.
bool LanguageList::IsOpen() const { return gameObject()->activeInHierarchy(); }

void LanguageList::Choose(int language) {
    const auto code = static_cast<Texts::LanguageCode>(language);
    if (language < 0 || language >= static_cast<int>(Texts::kAllLanguages.size())) {
        Log::Error("the language list's button " + std::to_string(language) + " names no language");
        return;
    }
    if (GeneralManager* manager = GeneralManager::Instance.get()) manager->ChooseLanguage(code);
    // Has to follow ChooseLanguage, since it reads the language from the manager.
    ShowChecks();
    Close();
}

void LanguageList::ShowChecks() {
    const GeneralManager* manager = GeneralManager::Instance.get();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        if (GameObject* mark = checks[i].get()) {
            // One mark at most is shown; with no manager, or a language_ past the end of checks,
            // none is.
            mark->SetActive(manager && static_cast<std::size_t>(manager->language_) == i);
        }
    }
}
