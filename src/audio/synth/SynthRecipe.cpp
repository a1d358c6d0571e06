/*
 * Evaluates a recipe's frequency sweep; halfway from 100 to 400 is 200 exponentially, 250
 * linearly.
 */
#include "audio/synth/SynthRecipe.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Sweep::At(double u) const {
    u = std::clamp(u, 0.0, 1.0);
    if (curve == SweepCurve::Exponential) {
        return from * std::pow(to / from, u);
    }
    return from + (to - from) * u;
}

}  // namespace synth
