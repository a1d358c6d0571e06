#pragma once
// Second-order IIR filter (the familiar audio-EQ cookbook shapes). The band
// pass has 0 dB at its centre so a layer's gain means the same whatever its Q.
#include "audio/synth/SynthRecipe.h"

namespace synth {

class Biquad {
public:
    Biquad(FilterType type, double sampleRate);
    // Coefficients for a cutoff (or centre) frequency; cheap enough to call
    // every few samples during a sweep.
    void Tune(double freq, double q);
    double Process(double x);

private:
    FilterType type_;
    double sampleRate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace synth
