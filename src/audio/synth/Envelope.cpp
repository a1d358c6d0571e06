#include "audio/synth/Envelope.h"

#include <cmath>

namespace {
// 1 at x = 0 to 0 at x = 1, steep at first.
double Fall(double x) {
    constexpr double k = 5.0;
    static const double floor = std::exp(-k);
    return (std::exp(-k * x) - floor) / (1.0 - floor);
}
}  // namespace

Envelope::Envelope(const EnvelopeSpec& spec, double noteLength)
    : spec_(spec), noteLength_(noteLength), releaseFrom_(0.0) {
    releaseFrom_ = Held(noteLength);
}

double Envelope::Held(double t) const {
    if (t < spec_.attack) {
        return t / spec_.attack;
    }
    t -= spec_.attack;
    if (t < spec_.decay) {
        return spec_.sustain + (1.0 - spec_.sustain) * Fall(t / spec_.decay);
    }
    return spec_.sustain;
}

double Envelope::At(double t) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < noteLength_) {
        return Held(t);
    }
    t -= noteLength_;
    if (t >= spec_.release) {
        return 0.0;
    }
    return releaseFrom_ * Fall(t / spec_.release);
}
