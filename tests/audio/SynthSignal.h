#pragma once
// Measurements the synthesiser tests listen with: power per FFT bin and the
// figures drawn from it, plus the sample-to-sample steps a loop seam is
// judged against.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace synth_signal {

// Root mean square of the samples (0 for none).
inline double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += x * x;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Power per FFT bin of a Hann-windowed stretch of `n` (a power of two)
// samples starting at `first`; averaged over every whole stretch of the clip.
inline std::vector<double> PowerByBin(const std::vector<float>& samples, std::size_t n = 4096) {
    std::vector<double> power(n / 2, 0.0);
    std::size_t hop = n / 2;
    std::size_t frames = 0;
    for (std::size_t first = 0; first + n <= std::max(samples.size(), n); first += hop) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
            a[i] = first + i < samples.size() ? samples[first + i] * w : 0.0;
        }
        for (std::size_t i = 1, j = 0; i < n; ++i) {  // bit reversal
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / len);
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> w = 1.0;
                for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                    std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        for (std::size_t k = 0; k < n / 2; ++k) power[k] += std::norm(a[k]);
        ++frames;
    }
    for (double& p : power) p /= std::max<std::size_t>(frames, 1);
    return power;
}

struct SoundProfile {
    double centroid = 0;   // Hz
    double peak = 0;       // Hz of the strongest bin
    double below300 = 0;   // fraction of the energy under 300 Hz
    double above2000 = 0;  // fraction of the energy over 2 kHz
};

inline SoundProfile Analyse(const std::vector<float>& samples, int rate, std::size_t n = 4096) {
    std::vector<double> power = PowerByBin(samples, n);
    SoundProfile s;
    double total = 0, weighted = 0, best = -1;
    for (std::size_t k = 1; k < power.size(); ++k) {  // skip DC
        double hz = static_cast<double>(k) * rate / n;
        total += power[k];
        weighted += power[k] * hz;
        if (hz < 300) s.below300 += power[k];
        if (hz > 2000) s.above2000 += power[k];
        if (power[k] > best) {
            best = power[k];
            s.peak = hz;
        }
    }
    if (total > 0) {
        s.centroid = weighted / total;
        s.below300 /= total;
        s.above2000 /= total;
    }
    return s;
}

// The given percentile of |s[i+1] - s[i]| inside the clip.
inline double StepPercentile(const std::vector<float>& samples, double percentile) {
    std::vector<double> steps;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) steps.push_back(std::abs(samples[i + 1] - samples[i]));
    if (steps.empty()) return 0;
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(percentile * (steps.size() - 1));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

inline double SeamStep(const std::vector<float>& samples) {
    return std::abs(samples.front() - samples.back());
}

inline double Peak(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

}  // namespace synth_signal
