#pragma once
// On the root of a cargo set (the cargo container). When the set is first
// made it records every item's offset from the tractor, once per level: a
// copy of the set carries `set` and the offsets and never records again.
// ResetCargoFromPlayerPos puts the items still in the container back at
// their offsets from a new tractor position, unrotated. The offsets are
// world offsets and take no account of the tractor's tilt.
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class CarController;
template <class T>
class Schema;

class CargoInitialPosSetter : public Component {
public:
    Ref<CarController> player;  // the tractor the offsets were recorded against
    Vector3 pos;                // that tractor's position at recording time
    bool set = false;           // the offsets have been recorded

    void ResetCargoFromPlayerPos(Vector3 posNueva);

    void Awake() override;

    static void Describe(Schema<CargoInitialPosSetter>& s);
};
