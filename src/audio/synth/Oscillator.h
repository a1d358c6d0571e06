#pragma once
// One voice's waveform generator. Square and saw are band-limited with
// polyBLEP so high notes do not alias into a buzz.
#include <cstdint>

#include "audio/synth/Noise.h"
#include "audio/synth/SynthRecipe.h"

namespace synth {

class Oscillator {
public:
    Oscillator(Waveform wave, double sampleRate, std::uint64_t seed);
    // The next sample at `freq` Hz (ignored by noise), in [-1, 1].
    double Next(double freq);

private:
    double Shape(double dt) const;

    Waveform wave_;
    double sampleRate_;
    double phase_ = 0.0;  // 0..1
    Noise noise_;
};

}  // namespace synth
