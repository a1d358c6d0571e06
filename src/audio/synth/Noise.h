#pragma once
// Seeded white noise. Our own generator rather than <random> distributions,
// whose output differs between standard libraries: clips must come out the
// same on every build.
#include <cstdint>

namespace synth {

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    double Next();

private:
    std::uint64_t state_;
};

}  // namespace synth
