/*
 * Activates the listed objects, skipping empty references, clears the manager's fromSplash flag if
 * a manager exists, and deactivates its own object last.
 */
#include "menus/DisableSplash.h"

#include "platform/schema/Schema.h"
#include "progression/GeneralManager.h"

void DisableSplash::Describe(Schema<DisableSplash>& s) {
    s.Field("enableThis", &DisableSplash::enableThis);
    s.Operation("Disable", &DisableSplash::Disable);
}

void DisableSplash::Disable() {
    for (const Ref<GameObject>& obj : enableThis) {
        if (obj) obj->SetActive(true);
    }
    if (GeneralManager* manager = GeneralManager::Instance.get()) manager->fromSplash = false;
    gameObject()->SetActive(false);
}
