/*
 * Joins the random hand to the watch: input goes in before each frame, the checks run after it,
 * and the first message from the watch is thrown as a RunError. The seed and the start arguments
 * are kept so that the error can spell out the command that plays the run again.
 */
#include "runhooks/MonkeyRun.h"

#include <cstdio>
#include <memory>

#include "platform/host/AppOptions.h"
#include "platform/run/Application.h"
#include "platform/run/RunError.h"
#include "platform/host/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace {
uint32_t ParseSeed(const std::string& text) {
    try {
        size_t used = 0;
        const unsigned long long seed = std::stoull(text, &used);
        // Text left over after the number is refused, as in "12x", where only 2 of 3 characters
        // are used. stoull wraps "-1" round to a huge value, which the upper bound stops.
        if (used == text.size() && seed <= 0xffffffffull) return static_cast<uint32_t>(seed);
    } catch (const std::exception&) {
    }
    throw RunError("--monkey: the seed must be a whole number from 0 to 4294967295, not '" + text + "'");
}
}  // namespace

std::unique_ptr<RunHook> MonkeyRun::FromOptions(const AppOptions& o) {
    const std::string seed = o.Value("--monkey");
    if (seed.empty()) return nullptr;
    if (!o.replay.empty()) throw RunError("--monkey and --replay both feed the input; give one");
    std::string start;
    // The leading space matters, since this text is pasted straight after the seed in the replay
    // command.
    if (!o.Value("--quest").empty()) start = " --quest " + o.Value("--quest");
    if (!o.scene.empty()) start = " --scene " + o.scene;
    return std::make_unique<MonkeyRun>(ParseSeed(seed), start);
}

MonkeyRun::MonkeyRun(uint32_t seed, std::string startArguments)
    : seed_(seed), start_(std::move(startArguments)), hand_(seed) {
    // Real mouse and key input would mix with the planned input; there may be no window at all.
    if (Window* w = Window::Current()) w->SetFeedsInput(false);
    Time::MakeRepeatable();
    std::fprintf(stderr, "monkey: seed %u\n", seed_);
}

void MonkeyRun::BeforeFrame(long long /*frame*/) {
    hand_.BeforeFrame();
    watch_.BeforeFrame();
}

// The settled flag is ignored, so a result screen does not end the run from here.
bool MonkeyRun::AfterFrame(long long frame, bool /*settled*/) {
    // A player who quits comes back: the quit prompt's answer is taken back and the hands play on.
    if (Application::quitRequested()) Application::CancelQuit();
    const std::string broke = watch_.AfterFrame();
    if (broke.empty()) return false;
    const Scene* scene = Engine::Get().activeScene();
    // Frames count from 0, so a break in frame 41 needs 42 frames to show again.
    throw RunError("monkey: seed " + std::to_string(seed_) + ", frame " + std::to_string(frame) + ", scene " +
                   (scene ? scene->name() : std::string("none")) + ": " + broke + " (" + hand_.Doing() +
                   "). Play it again, from an empty progress store, with: hayride --headless --monkey " +
                   std::to_string(seed_) + start_ + " --frames " + std::to_string(frame + 1) + " --data-dir EMPTY_DIR");
}
