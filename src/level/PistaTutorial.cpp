#include "level/PistaTutorial.h"

#include "level/GameManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"

void PistaTutorial::Describe(Schema<PistaTutorial>& s) {
    s.Field("isOpen", &PistaTutorial::isOpen);
    s.Field("pistaTaget", &PistaTutorial::pistaTaget);
    s.Operation("Close", &PistaTutorial::Close);
}

void PistaTutorial::Close() { gameObject()->SetActive(false); }

void PistaTutorial::OnTriggerEnter2D(Collider2D* other) {
    if (!other->gameObject()->CompareTag("CarColCheck")) return;
    if (isOpen) {
        if (GameManager::Instance && GameManager::Instance->carController) {
            GameManager::Instance->carController->StopMotors();
        }
        if (pistaTaget) pistaTaget->SetActive(true);
    } else if (pistaTaget) {
        pistaTaget->SetActive(false);
    }
}
