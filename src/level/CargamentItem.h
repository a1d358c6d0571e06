#pragma once
// One cargo item of the vehicle's cargo container. The vehicle's cargo scan
// tells it every frame whether it lies in a load area (EndDestroyTime) or not
// (StartDestroyTime). It vanishes in a puff of smoke, with the drop sound (the
// defeat sound when it is the last one), once it has been outside for more
// than timeToDestroy game seconds, or at the first frame it is outside after
// it has touched the ground ("Suelo") or a piece ("DraggableItem"). A contact
// counts through a trigger collider on the item or a child of it.
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Collider2D;
class MeshRenderer;
class Routine;
template <class T>
class Schema;

class CargamentItem : public Component {
public:
    Vector3 startPosFromPlayer;      // position minus the tractor's, recorded when the set was first made

private:
    Ref<MeshRenderer> mesh;          // kept for content
    float smoothspeed = 0;           // kept for content
    bool isTimeToDestroy = false;    // outside the load areas, as the last scan left it
    bool destroy = false;            // has touched the ground or a piece (one frame after the contact)

public:
    bool onCart = true;              // kept for content
    float timeToDestroy = 2;         // seconds an item may stay outside before it goes
    double startDestroyTime = 5;     // game time the current spell outside began

    void EndDestroyTime();
    void StartDestroyTime();

    bool IsTimeToDestroy() const { return isTimeToDestroy; }
    bool TouchedGround() const { return destroy; }

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    static void Describe(Schema<CargamentItem>& s);

private:
    Routine FadeItem();
    void DestroyItem();
};
