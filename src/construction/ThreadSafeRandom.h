#pragma once
// One pseudo-random generator per thread, made the first time a thread asks
// for it and seeded from the monotonic millisecond clock and the thread's own
// number (its order of first request, 1 for the first thread):
// seed = ms * 31 + number, with 32-bit wrap-around. A shuffle on another
// thread uses that thread's generator, so no lock is needed.
#include <cstdint>
#include <memory>
#include <random>

class ThreadSafeRandom {
public:
    // Uniform integers below a bound.
    class Generator {
    public:
        explicit Generator(uint32_t seed) : engine_(seed), seed_(seed) {}
        // A uniform integer in [0, maxExclusive); 0 when the bound is below 1.
        int Next(int maxExclusive);
        uint32_t seed() const { return seed_; }
        // Same seed and same draws so far.
        bool operator==(const Generator& o) const { return engine_ == o.engine_; }

    private:
        std::mt19937 engine_;
        uint32_t seed_;
    };

    // The calling thread's generator.
    static Generator& ThisThreadsRandom();
    // The seed formula, wrapping at 32 bits.
    static uint32_t Seed(uint64_t monotonicMillis, uint32_t threadNumber);

private:
    static thread_local std::unique_ptr<Generator> Local;
};
