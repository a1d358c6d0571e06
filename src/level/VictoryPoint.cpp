/*
 * Turns the car's entry into the trigger into a request for the win, and a granted win into a
 * coroutine that spreads the effects over several frames.
 */
#include "level/VictoryPoint.h"

#include <vector>

#include "level/GameManager.h"
#include "platform/core/Routine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"

void VictoryPoint::Describe(Schema<VictoryPoint>& s) {
    s.Field("particulasVictoria", &VictoryPoint::particulasVictoria);
    s.Field("spawnPoints", &VictoryPoint::spawnPoints);
}

void VictoryPoint::Awake() {
    if (!spawnPoints) Destroy(this);
}

void VictoryPoint::OnTriggerEnter2D(Collider2D* other) {
    // A component already marked for destruction may still get this call, and Effects would then
    // dereference an empty spawnPoints.
    if (IsDestroyPending() || !other->gameObject()->CompareTag("CarColCheck")) return;
    if (auto* car = other->gameObject()->GetComponentInParent<CarController>()) car->StopMotors();
    if (GameManager::Instance && GameManager::Instance->Victoria()) StartCoroutine(Effects());
}

Routine VictoryPoint::Effects() {
    // The loop spans frames, so it walks its own list of references: a place destroyed meanwhile
    // reads as empty and is skipped.
    std::vector<Ref<Transform>> places;
    for (Transform* child : spawnPoints->transform()->children()) places.emplace_back(child);
    for (const Ref<Transform>& place : places) {
        if (place && particulasVictoria) Instantiate(particulasVictoria.get(), place.get());
        co_await NextFrame{};
    }
}
