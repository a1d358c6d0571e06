#pragma once
// A checkpoint along the track. When the vehicle's collider tagged
// "CarColCheck" enters its trigger zone it asks the level controller for a
// vehicle copy (a new stretch begins when the controller accepts), switches
// its own collider off so it fires once, plays "Trigger" on its animator,
// bursts confetti at two places and rings. ResetAnim re-arms it ("Reset").
// The first child of a checkpoint is its reached mark, which the level
// controller hides when it re-arms the checkpoints.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Collider2D;
template <class T>
class Schema;

class CheckPointTrigger : public Component {
public:
    Ref<Animator> animator;             // triggers "Trigger" (reached) and "Reset" (re-armed)
    Ref<Collider2D> col;                // this checkpoint's trigger, taken at first activation
    Ref<GameObject> confettiExplosion;  // template of one confetti burst
    Ref<GameObject> confettiSalida1;    // where the first burst goes
    Ref<GameObject> confettiSalida2;    // where the second burst goes

    void ResetAnim();

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    static void Describe(Schema<CheckPointTrigger>& s);
};
