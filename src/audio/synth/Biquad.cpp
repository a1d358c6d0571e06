/*
 * Tune turns a frequency and Q into coefficients for the filter's type, and Process runs one
 * sample through them, carrying two state values to the next call. Until the first Tune the
 * defaults pass the input unchanged.
 */
#include "audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Biquad::Biquad(FilterType type, double sampleRate) : type_(type), sampleRate_(sampleRate) {}

void Biquad::Tune(double freq, double q) {
    // At 44100 Hz the ceiling is 21609 Hz, so w0 stays below pi and alpha stays positive for a
    // positive q.
    freq = std::clamp(freq, 1.0, 0.49 * sampleRate_);
    double w0 = 2.0 * std::numbers::pi * freq / sampleRate_;
    double cosW = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
        case FilterType::Lowpass:
            b0 = b2 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            break;
        case FilterType::Highpass:
            b0 = b2 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            break;
        case FilterType::Bandpass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    // Transposed direct form II: two state values, well behaved when retuned.
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

}  // namespace synth
