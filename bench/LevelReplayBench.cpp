// A headless frame of every level in play, as its committed win replay plays
// it through the game's own run loop and hooks (the quest opened as a map pin opens
// it, the replay's input fed frame by frame), against the physics step inside
// those same frames: Box2D's own measure of its world step (b2Profile), so the
// floor comes from the same run, frame for frame. Only frames of play are
// counted, from the level's start to the replay's end; the scene loads are not.
// "indexWalks" counts the frames of play that found the scene changed and walked
// it to renew the component lists by kind: a level whose HUD only runs its
// clocks should walk it a handful of times, not every frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WinReplays.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/AppOptions.h"
#include "platform/object/ComponentIndex.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/run/RunLoop.h"
#include "platform/save/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

struct Played {
    double frameSeconds = 0;  // the whole frames of play
    double stepSeconds = 0;   // Box2D's world steps within them
    long long frames = 0;
    long long indexWalks = 0;  // frames that found the scenes changed and renewed the lists by kind
};

// Plays `replay` in quest `quest` headless, as the game program would.
Played Play(const std::string& quest, const std::string& replay) {
    std::string error;
    const auto options = AppOptions::Parse({"--headless", "--quest", quest, "--replay", replay}, error);
    if (!options) throw std::runtime_error(error);
    PlayerPrefs::Reset();  // nothing is stored: the store is not opened
    RunLoop loop(*options, std::nullopt);
    Played played;
    for (bool more = true; more;) {
        const auto walks = Engine::Get().componentIndex().rebuilds();
        const auto start = std::chrono::steady_clock::now();
        more = loop.Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (GameManager::Instance && GameManager::Instance->started) {
            played.frameSeconds += took.count();
            played.stepSeconds += PhysicsWorld2D::Get().world().GetProfile().step / 1000.0;
            ++played.frames;
            played.indexWalks += static_cast<long long>(Engine::Get().componentIndex().rebuilds() - walks);
        }
    }
    loop.Finish();
    return played;
}

void LevelReplayFrame(benchmark::State& state, const std::string& quest, const std::string& replay) {
    Log::SetEcho(false);
    Played played;
    for (auto _ : state) {
        played = Play(quest, replay);
        state.SetIterationTime(played.frameSeconds);
    }
    Log::SetEcho(true);
    if (played.frames == 0 || played.stepSeconds <= 0) {
        state.SkipWithError("the level never started");
        return;
    }
    state.counters["frames"] = static_cast<double>(played.frames);
    state.counters["frameUs"] = 1e6 * played.frameSeconds / static_cast<double>(played.frames);
    state.counters["stepUs"] = 1e6 * played.stepSeconds / static_cast<double>(played.frames);
    state.counters["ratio"] = played.frameSeconds / played.stepSeconds;
    state.counters["indexWalks"] = static_cast<double>(played.indexWalks);
}

// One benchmark per committed "LevelN-win.json", in level order.
[[maybe_unused]] const bool kRegistered = [] {
    for (const auto& [quest, file] : WinReplaysInLevelOrder()) {
        benchmark::RegisterBenchmark(("BM_LevelReplayFrame/" + quest).c_str(), LevelReplayFrame, quest, file.string())
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
}  // namespace
