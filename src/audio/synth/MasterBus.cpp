/*
 * Finish applies gain, end fade, normalising and limiting in that order and returns floats. All
 * but the limiter work in place, so the caller's buffer no longer holds the raw mix afterwards.
 */
#include "audio/synth/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
constexpr double kEndFade = 0.005;  // seconds
constexpr double kLimitThreshold = 0.9;
}  // namespace

double MasterBus::Limit(double x) {
    double magnitude = std::abs(x);
    if (magnitude <= kLimitThreshold) {
        return x;
    }
    double headroom = 1.0 - kLimitThreshold;
    // The curve leaves the straight part at 0.9 with the same slope; an input of 1.0 gives 0.9 +
    // 0.1 * tanh(1), about 0.976.
    double bent = kLimitThreshold + headroom * std::tanh((magnitude - kLimitThreshold) / headroom);
    // tanh reaches 1 in floating point for large inputs; stay just below full scale.
    return std::copysign(std::min(bent, 0.99999), x);
}

std::vector<float> MasterBus::Finish(std::vector<double>& mix, const ClipRecipe& clip) {
    for (double& x : mix) {
        x *= clip.gain;
    }
    if (!clip.loop) {
        std::size_t fade = std::min(mix.size(), static_cast<std::size_t>(kEndFade * clip.sampleRate));
        for (std::size_t i = 0; i < fade; ++i) {
            // Counts back from the last sample, which becomes 0; at 44100 Hz the fade covers 220
            // samples.
            mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    if (clip.normalize) {
        double peak = 0.0;
        for (double x : mix) {
            peak = std::max(peak, std::abs(x));
        }
        if (peak > 0.0) {
            for (double& x : mix) {
                x *= *clip.normalize / peak;
            }
        }
    }
    std::vector<float> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(), [](double x) { return static_cast<float>(Limit(x)); });
    return out;
}

}  // namespace synth
