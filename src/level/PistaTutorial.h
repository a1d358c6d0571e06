#pragma once
// A hint zone along the track. When the vehicle's collider tagged
// "CarColCheck" enters it: while isOpen, the live vehicle's pedal state is cut
// and the hint is shown; otherwise the hint is hidden. Close (bound to the
// hint's close control) hides the object this component sits on, which closes
// the hint when the hint is that object or below it.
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

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Describe(Schema<PistaTutorial>& s);
};
