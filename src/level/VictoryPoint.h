#pragma once
// The goal. When the vehicle's collider tagged "CarColCheck" enters its
// trigger zone it cuts the pedal state of that vehicle and asks the level
// controller for the win; when the win is granted it starts one victory
// effect at each child of spawnPoints, one per frame, in child order. A goal
// without spawnPoints removes this component when it is created and never
// ends the level.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Collider2D;
class Routine;
template <class T>
class Schema;

class VictoryPoint : public Component {
public:
    Ref<GameObject> particulasVictoria;  // template of one victory effect
    Ref<GameObject> spawnPoints;         // its direct children are the places for the effects

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    static void Describe(Schema<VictoryPoint>& s);

private:
    Routine Effects();
};
