// Free building played headless through the game program: the gas key drives
// the sandbox's tractor as in a level, Escape goes back to the map, and a
// tractor lost in the gap brings no defeat music, there being no defeat screen.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProcessRun.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

// The sandbox played with `events` (a replay's event list); its --result and --dump.
struct SandboxPlay {
    ProcessResult process;
    nlohmann::json result;
    nlohmann::json dump;
};

SandboxPlay PlaySandbox(const TempDir& data, const std::string& events) {
    const fs::path replay = data.path() / "replay.json", result = data.path() / "result.json",
                   dump = data.path() / "dump.json";
    std::ofstream(replay) << R"({"version": 1, "frameTime": 0.0166667, "events": [)" << events << "]}";
    SandboxPlay run{RunProcess({HAYRIDE_GAME_EXE, "--headless", "--scene", "Sandbox", "--replay", replay.string(), "--frames",
                        "30", "--result", result.string(), "--dump", dump.string(), "--data-dir",
                        (data.path() / "store").string()}),
            nullptr, nullptr};
    if (run.process.status != 0) return run;
    run.result = nlohmann::json::parse(ReadWholeFile(result));
    run.dump = nlohmann::json::parse(ReadWholeFile(dump));
    return run;
}

// The x of the object at `path` in the dump, NaN when it is not there.
double XOf(const nlohmann::json& dump, const std::string& path) {
    for (const auto& scene : dump["scenes"]) {
        for (const auto& object : scene["objects"]) {
            if (object["path"] == path) return object["position"][0].get<double>();
        }
    }
    return std::nan("");
}

// The clips of every audio source in the dump that holds one.
std::vector<std::string> ClipsIn(const nlohmann::json& dump) {
    std::vector<std::string> clips;
    for (const auto& scene : dump["scenes"]) {
        for (const auto& object : scene["objects"]) {
            for (const auto& component : object["components"]) {
                if (component["type"] == "AudioSource" && component["clip"].is_string()) {
                    clips.push_back(component["clip"].get<std::string>());
                }
            }
        }
    }
    return clips;
}

// Whether the vehicle at `path` has reported a failure, as the dump shows it.
bool Failed(const nlohmann::json& dump, const std::string& path) {
    for (const auto& scene : dump["scenes"]) {
        for (const auto& object : scene["objects"]) {
            if (object["path"] != path) continue;
            for (const auto& component : object["components"]) {
                if (component["type"] == "CarController") return component["notifyBroke"].get<bool>();
            }
        }
    }
    return false;
}
}  // namespace

TEST(SandboxRun, TheGasKeyDrivesTheTractorFromBuildingAsInALevel) {
    TempDir still, driven;
    const SandboxPlay idle = PlaySandbox(still, R"({"t": 8.0, "key": "Space", "down": false})");
    ASSERT_EQ(idle.process.status, 0) << idle.process.err;
    const SandboxPlay gas = PlaySandbox(driven, R"({"t": 0.5, "key": "Right", "down": true},
                                           {"t": 8.0, "key": "Right", "down": false})");
    ASSERT_EQ(gas.process.status, 0) << gas.process.err;
    EXPECT_EQ(gas.result["scene"], "Sandbox");
    const double rest = XOf(idle.dump, "Player/Tractor"), moved = XOf(gas.dump, "Player/Tractor");
    ASSERT_FALSE(std::isnan(rest));
    // The tractor gathers speed slowly, as in a level: about 11 units in the first 7.5 s.
    EXPECT_GT(moved, rest + 8) << "gas from the building view, which the key leaves for driving";
}

TEST(SandboxRun, EscapeGoesBackToTheMap) {
    TempDir data;
    const SandboxPlay run = PlaySandbox(data, R"({"t": 1.0, "key": "Escape", "down": true},
                                         {"t": 1.1, "key": "Escape", "down": false})");
    ASSERT_EQ(run.process.status, 0) << run.process.err;
    EXPECT_EQ(run.result["scene"], "MenuPrincipal");
}

// With the gas held the tractor drives into the track's gap at about 17 s. A level
// would show its defeat screen to the defeat music; free building has no such screen
// (the round arrow puts the tractor back), so its own music plays on. The run ends
// while the defeat music would still sound.
TEST(SandboxRun, ATractorLostInTheGapKeepsTheSandboxMusic) {
    TempDir data;
    const SandboxPlay run = PlaySandbox(data, R"({"t": 0.5, "key": "Right", "down": true},
                                         {"t": 19.0, "key": "Right", "down": false})");
    ASSERT_EQ(run.process.status, 0) << run.process.err;
    ASSERT_TRUE(Failed(run.dump, "Player/Tractor")) << "the tractor is lost";
    EXPECT_THAT(ClipsIn(run.dump), ::testing::Not(::testing::Contains("sounds:defeat_music")));
}
