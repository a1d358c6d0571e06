/*
 * Next returns the value at the current phase and then advances it by freq / sampleRate, so the
 * first sample is taken at phase 0. Noise bypasses the phase.
 */
#include "audio/synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {
// Smooths the step of a discontinuity at phase 0 over one sample either side.
double PolyBlep(double t, double dt) {
    // Just after the step the correction runs from -1 at t = 0 to 0 at t = dt; the branch below
    // mirrors it, rising from 0 to 1 just before the step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

Oscillator::Oscillator(Waveform wave, double sampleRate, std::uint64_t seed)
    : wave_(wave), sampleRate_(sampleRate), noise_(seed) {}

double Oscillator::Next(double freq) {
    if (wave_ == Waveform::Noise) {
        return noise_.Next();
    }
    double dt = freq / sampleRate_;
    double value = Shape(dt);
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return value;
}

double Oscillator::Shape(double dt) const {
    double p = phase_;
    switch (wave_) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Waveform::Saw:
            return 2.0 * p - 1.0 - PolyBlep(p, dt);
        case Waveform::Square: {
            // The falling edge sits at phase 0.5; shifting by half a cycle moves it to 0, where
            // PolyBlep can smooth it.
            double shifted = p + 0.5 - std::floor(p + 0.5);
            return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(shifted, dt);
        }
        case Waveform::Triangle: {
            // Starts at 0 rising, like the sine.
            double q = p + 0.25 - std::floor(p + 0.25);
            return 1.0 - 4.0 * std::abs(q - 0.5);
        }
        case Waveform::Noise:
            break;
    }
    return 0.0;
}

}  // namespace synth
