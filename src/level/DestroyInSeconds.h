#pragma once
// Removes its object `seconds` game seconds after the object first became
// active (in the first frame after that time has passed).
#include "platform/object/Component.h"

template <class T>
class Schema;

class DestroyInSeconds : public Component {
private:
    double startTime = 0;  // game time of the first activation

public:
    float seconds = 0.5f;

    void Awake() override;
    void Update() override;

    static void Describe(Schema<DestroyInSeconds>& s);
};
