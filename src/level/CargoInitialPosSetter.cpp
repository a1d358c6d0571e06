/*
 * Awake stores on each cargo item its position minus the tractor's, and ResetCargoFromPlayerPos
 * adds that offset to a new position. Since the offset lives on the item itself, the items left
 * keep their own places whichever others are gone.
 */
#include "level/CargoInitialPosSetter.h"

#include "level/CargamentItem.h"
#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"

void CargoInitialPosSetter::Describe(Schema<CargoInitialPosSetter>& s) {
    s.Field("player", &CargoInitialPosSetter::player);
    s.Field("pos", &CargoInitialPosSetter::pos);
    s.Field("set", &CargoInitialPosSetter::set);
    // ResetCargoFromPlayerPos takes a position, which no binding can pass.
}

void CargoInitialPosSetter::Awake() {
    if (set) return;
    set = true;
    player = GameObject::FindObjectOfType<CarController>();
    if (!player) return;
    pos = player->transform()->position();
    for (Transform* child : transform()->children()) {
        if (auto* item = child->gameObject()->GetComponent<CargamentItem>()) {
            item->startPosFromPlayer = child->position() - pos;
        }
    }
}

void CargoInitialPosSetter::ResetCargoFromPlayerPos(Vector3 posNueva) {
    for (Transform* child : transform()->children()) {
        auto* item = child->gameObject()->GetComponent<CargamentItem>();
        // An item recorded at (3, 2) with the tractor at (1, 1) has offset (2, 1), so a reset to
        // (10, 1) puts it at (12, 2). A child without a CargamentItem lands on posNueva itself.
        const Vector3 offset = item ? item->startPosFromPlayer : Vector3{};
        child->SetPositionAndRotation(offset + posNueva, Quaternion::identity());
    }
}
