// Free building played headless through the game program: the gas key drives
// the sandbox's tractor as in a level, and Escape goes back to the map.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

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
