/*
 * Evaluates a curve by scanning for the first key after the given time; a linear curve from 1 at
 * time 0 to 0 at 0.4 gives 0.75 at 0.1.
 */
#include "platform/animation/AnimationCurve.h"

Vector2 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time >= b.time) continue;
        if (stepped) return a.value;
        const float span = b.time - a.time;
        return span > 0 ? Vector2::Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}
