#include "construction/ThreadSafeRandom.h"

#include <atomic>

#include "platform/core/Time.h"
#include "platform/core/UniformDraw.h"

thread_local std::unique_ptr<ThreadSafeRandom::Generator> ThreadSafeRandom::Local;

namespace {
std::atomic<uint32_t> gThreadsSeen{0};
}  // namespace

int ThreadSafeRandom::Generator::Next(int maxExclusive) {
    if (maxExclusive < 1) return 0;
    return UniformDraw::Int(engine_, 0, maxExclusive - 1);
}

uint32_t ThreadSafeRandom::Seed(uint64_t monotonicMillis, uint32_t threadNumber) {
    return static_cast<uint32_t>(monotonicMillis) * 31u + threadNumber;
}

ThreadSafeRandom::Generator& ThreadSafeRandom::ThisThreadsRandom() {
    if (!Local) {
        // The engine's clock, so a repeatable run (a replay) shuffles the same way every time.
        Local = std::make_unique<Generator>(Seed(Time::monotonicMilliseconds(), ++gThreadsSeen));
    }
    return *Local;
}
