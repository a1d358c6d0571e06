#pragma once
// One animated property over a clip's time: keys of (time, value), linear
// between keys and held before the first and after the last. A stepped curve
// (the active flag) jumps at each key instead.
#include <vector>

#include "platform/math/Vector2.h"

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        Vector2 value;  // x alone for one-number properties
    };

    std::vector<Key> keys;  // in ascending time
    bool stepped = false;

    Vector2 Evaluate(float time) const;
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
};
