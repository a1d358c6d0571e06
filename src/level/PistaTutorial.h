#pragma once
// A hint zone along the track. When the vehicle's collider tagged
// "CarColCheck" enters it: while isOpen, the live vehicle's pedal state is cut
// and the hint is shown; otherwise the hint is hidden. Close (bound to the
// hint's close control) hides the object this component sits on, which closes
// the hint when the hint is that object or below it.
//
// A zone stops the tractor for its hint once: after it has shown the hint (also
// across restarts), or once the player has moved a piece (the construction's
// undo records), the hint has done its work and the zone lets the tractor by
// without stopping it or showing the hint again. When the hint it stopped for is
// closed, a pedal still held on the level's pedal panel drives on again, as if
// pressed anew: the stop cut the vehicle's pedal state, not the player's finger.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Collider2D;
template <class T>
class Schema;

class PistaTutorial : public Component {
public:
    bool isOpen = false;          // the zone shows its hint
    Ref<GameObject> pistaTaget;   // the hint to show

    void Close();

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    static void Describe(Schema<PistaTutorial>& s);

private:
    // The hint was already shown, or the player has built: no stop any more.
    bool ActedOn() const;
    // The held pedal of the level's panel, put back on the vehicle.
    static void DriveOnWithTheHeldPedal();

    bool shown_ = false;          // the zone has stopped the tractor and shown its hint
    bool waiting_ = false;        // that hint is still open
};
