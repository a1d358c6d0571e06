/*
 * Gives a UI scene two operations, registered by name, that toggle the progression manager's
 * language and hide the component's own object.
 */
#include "runhooks/checks/UiCheck.h"

#include "platform/schema/Schema.h"
#include "progression/GeneralManager.h"

void UiCheck::Describe(Schema<UiCheck>& s) {
    s.Operation("SwitchLanguage", &UiCheck::SwitchLanguage);
    s.Operation("Disable", &UiCheck::Disable);
}

void UiCheck::SwitchLanguage() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return;
    using Texts::LanguageCode;
    // ES becomes EN; whatever else is set becomes ES.
    manager->language_ = manager->language_ == LanguageCode::ES ? LanguageCode::EN : LanguageCode::ES;
}

void UiCheck::Disable() { gameObject()->SetActive(false); }
