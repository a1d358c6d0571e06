/*
 * Runs a hint zone in two halves. A trigger entry either hides the hint or, at most once, cuts the
 * motors, shows the hint and sets waiting_. Update then watches for the hint to vanish and passes
 * a still-held pedal back to the vehicle, so closing the hint needs no callback here.
 */
#include "level/PistaTutorial.h"

#include "construction/MoveHistory.h"
#include "level/GameManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"

void PistaTutorial::Describe(Schema<PistaTutorial>& s) {
    s.Field("isOpen", &PistaTutorial::isOpen);
    s.Field("pistaTaget", &PistaTutorial::pistaTaget);
    s.Field("shown", &PistaTutorial::shown_);
    s.Field("waiting", &PistaTutorial::waiting_);
    s.Operation("Close", &PistaTutorial::Close);
}

void PistaTutorial::Close() { gameObject()->SetActive(false); }

bool PistaTutorial::ActedOn() const {
    return shown_ || (MoveHistory::Instance && MoveHistory::Instance->count() > 0);
}

void PistaTutorial::OnTriggerEnter2D(Collider2D* other) {
    if (!other->gameObject()->CompareTag("CarColCheck")) return;
    if (!isOpen) {
        if (pistaTaget) pistaTaget->SetActive(false);
        return;
    }
    if (ActedOn()) return;
    if (GameManager::Instance && GameManager::Instance->carController) {
        GameManager::Instance->carController->StopMotors();
    }
    if (pistaTaget) pistaTaget->SetActive(true);
    shown_ = true;
    waiting_ = true;
}

void PistaTutorial::Update() {
    // activeInHierarchy also counts a hidden parent as closed. With no hint set, the wait ends at
    // the next Update.
    if (!waiting_ || (pistaTaget && pistaTaget->activeInHierarchy())) return;
    waiting_ = false;
    DriveOnWithTheHeldPedal();
}

void PistaTutorial::DriveOnWithTheHeldPedal() {
    GameManager* level = GameManager::Instance.get();
    if (!level || !level->carInput || !level->carController || level->gameEnded) return;
    const CarInput& pedals = *level->carInput;
    // A non-zero HoriTemp means the vehicle is already being driven, so it is left alone.
    CarController& car = *level->carController;
    // A pedal pressed anew while the hint was up has already set the state.
    if (pedals.locked || car.HoriTemp != 0) return;
    // Gas is tested first, so it wins when both pedals are held.
    if (pedals.gasInput) {
        car.Acceleration();
    } else if (pedals.brakeInput) {
        car.Brake();
    }
}
