/*
 * Computes a note's level from its age: Held gives the attack, decay and sustain shape, and At
 * switches to the release once the note length has passed.
 */
#include "audio/synth/Envelope.h"

#include <cmath>

namespace synth {

namespace {
// 1 at x = 0 to 0 at x = 1, steep at first.
double Fall(double x) {
    constexpr double k = 5.0;
    static const double floor = std::exp(-k);
    return (std::exp(-k * x) - floor) / (1.0 - floor);
}
}  // namespace

Envelope::Envelope(const EnvelopeSettings& settings, double noteLength)
    : settings_(settings), noteLength_(noteLength), releaseFrom_(0.0) {
    // A note shorter than its attack releases from the level it reached: length 0.05 with attack
    // 0.1 starts the release at 0.5, without a jump.
    releaseFrom_ = Held(noteLength);
}

double Envelope::Held(double t) const {
    if (t < settings_.attack) {
        return t / settings_.attack;
    }
    t -= settings_.attack;
    if (t < settings_.decay) {
        return settings_.sustain + (1.0 - settings_.sustain) * Fall(t / settings_.decay);
    }
    return settings_.sustain;
}

double Envelope::At(double t) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < noteLength_) {
        return Held(t);
    }
    t -= noteLength_;
    if (t >= settings_.release) {
        return 0.0;
    }
    return releaseFrom_ * Fall(t / settings_.release);
}

}  // namespace synth
