// The monkey plays every scene a player reaches: the splash, the map, the
// sandbox and every level the progression manager lists as implemented (read
// from the shipped content when the tests are listed, so a new level is
// played as soon as it is in the list). Each scene is its own test, so they
// run side by side. A failure prints the monkey's report: seed, frame, what
// broke and the command that plays it again. HAYRIDE_MONKEY_SEED and
// HAYRIDE_MONKEY_FRAMES change the seed and the length.
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProcessRun.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
struct Start {
    std::string option;  // "--scene" or "--quest"
    std::string name;
};

// How a test names its start, beside the test's own name.
void PrintTo(const Start& s, std::ostream* os) { *os << s.option << " " << s.name; }

std::vector<Start> Scenes() {
    std::vector<Start> out = {{"--scene", "Splash"}, {"--scene", "MenuPrincipal"}, {"--scene", "Sandbox"}};
    const std::filesystem::path manager = std::filesystem::path(HAYRIDE_ASSET_DIR) / "resources/Managers/GeneralManager.prefab";
    std::ifstream in(manager);
    const nlohmann::json prefab = nlohmann::json::parse(in, nullptr, false);
    if (prefab.is_object()) {
        for (const auto& component : prefab.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "GeneralManager") continue;
            for (const auto& id : component.value("implementedScenes", nlohmann::json::array())) {
                out.push_back({"--quest", id.get<std::string>()});
            }
        }
    }
    return out;
}

std::string Env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The same seed for a scene every run, different between scenes.
std::string SeedFor(const std::string& scene) {
    uint32_t h = 2166136261u;
    for (char c : scene) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return Env("HAYRIDE_MONKEY_SEED", std::to_string(h));
}

class MonkeyPlays : public ::testing::TestWithParam<Start> {};
}  // namespace

TEST_P(MonkeyPlays, ThousandsOfFramesBreakNothing) {
    const Start& s = GetParam();
    TempDir data;
    const std::string frames = Env("HAYRIDE_MONKEY_FRAMES", "3000");
    const ProcessResult r = RunGame({"--headless", "--monkey", SeedFor(s.name), s.option, s.name, "--frames", frames,
                                  "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error"}) {
        EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr(report))) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyPlays, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<Start>& info) { return info.param.name; });

// Seeds with which the monkey once broke a rule, played again as they were found.
// Seed 33 in Level5 held a piece that its own turn made solid, so that what it lay
// against pushed it out of its range (PieceConflict.AHeldPieceTurnedFreeStaysAGhostTheDragMoves
// shows the fault itself: later content changes what this seed plays).
TEST(MonkeyRun, SeedsThatOnceFoundAFaultPlayClean) {
    const struct {
        const char* seed;
        const char* quest;
        const char* frames;
    } found[] = {{"33", "Level5", "4043"}};
    for (const auto& f : found) {
        TempDir data;
        const ProcessResult r = RunGame({"--headless", "--monkey", f.seed, "--quest", f.quest, "--frames", f.frames,
                                         "--data-dir", data.path().string()});
        EXPECT_EQ(r.status, 0) << "seed " << f.seed << " in " << f.quest << ": " << r.err;
    }
}

TEST(MonkeyRun, TheSameSeedPlaysTheSameGame) {
    TempDir data;
    auto play = [&](const std::string& seed, int run) {
        const auto dump = data.path() / ("dump" + std::to_string(run) + ".json");
        const ProcessResult r = RunGame({"--headless", "--monkey", seed, "--quest", "Level1", "--frames", "900", "--dump",
                                      dump.string(), "--data-dir", (data.path() / ("store" + std::to_string(run))).string()});
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(dump);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = play("7", 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, play("7", 1)) << "a failure found with a seed must play again from that seed";
    EXPECT_NE(first, play("8", 2)) << "another seed plays another game";
}

TEST(MonkeyRun, BadCommandLinesExitTwoNamingTheFault) {
    TempDir data;
    const auto replay = data.path() / "r.json";
    std::ofstream(replay) << R"({"version": 1, "frameTime": 0.0166667, "events": []})";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--monkey", "seven"}, "--monkey: the seed must be a whole number"},
        {{"--monkey", "-1"}, "--monkey: the seed must be a whole number"},
        {{"--monkey", "4294967296"}, "--monkey: the seed must be a whole number"},
        {{"--monkey", "1", "--replay", replay.string()}, "--monkey and --replay"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--scene", "Splash", "--frames", "5", "--data-dir", data.path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunGame(args);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.message)) << c.args[1];
    }
}
