#pragma once
// The splash overlay of the main menu. While it plays, the menu objects of
// enableThis stay hidden and the menu holds its notifications back; the end
// of its animation (Disable) shows them, tells the progression manager that
// the splash is over, and hides the overlay.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class DisableSplash : public Component {
public:
    std::vector<Ref<GameObject>> enableThis;

    void Disable();
    static void Describe(Schema<DisableSplash>& s);
};
