#pragma once
// Counts, each frame, the live cargo items whose (x, y) position lies inside
// this object's 2D collider. Nothing in the game reads the count; it is there
// for content checks and the state dump.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Collider2D;
template <class T>
class Schema;

class CargoCounter : public Component {
private:
    int counter = 0;        // items inside `col` at the last frame
    Ref<Collider2D> col;    // this object's collider

public:
    int count() const { return counter; }

    void Awake() override;
    void Update() override;

    static void Describe(Schema<CargoCounter>& s);
};
