#pragma once
// A row of heart slots (this object's children, in order); the first child
// of each slot is its filled heart. -1 hearts (a friend never met) hides the row.
#include "platform/core/Routine.h"
#include "platform/object/Component.h"

class HeartProgress : public Component {
public:
    void SetupCorazones(int numCor);
    // Hides every filled heart, then shows them one slot each 0.1 s.
    void AppearCorazonesGradual(int numCor);
    // Filled hearts shown now.
    int shownHearts() const;
    static void Describe(Schema<HeartProgress>& s);

private:
    Routine Corazones(int numCor);
    GameObject* FilledHeart(int slot) const;
};
