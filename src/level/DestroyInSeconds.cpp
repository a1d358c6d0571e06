/*
 * Compares the game clock with the time stored in Awake on each Update and destroys its object.
 */
#include "level/DestroyInSeconds.h"

#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/schema/Schema.h"

void DestroyInSeconds::Describe(Schema<DestroyInSeconds>& s) {
    s.Field("startTime", &DestroyInSeconds::startTime);
    s.Field("seconds", &DestroyInSeconds::seconds);
}

void DestroyInSeconds::Awake() { startTime = Time::timeAsDouble(); }

void DestroyInSeconds::Update() {
    // The pending test keeps a second request from following the first.
    if (Time::timeAsDouble() - startTime > seconds && !gameObject()->IsDestroyPending()) Destroy(gameObject());
}
