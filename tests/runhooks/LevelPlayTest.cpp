// Shipped levels played headless through the game program with short replays,
// read back from the state dump: where the keep-out holds a piece, measured
// from the live tractor before any restart.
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
using nlohmann::json;

// Plays `events` (a replay's event list) in `quest`, then `frames` more frames; the state dump.
json PlayAndDump(const std::string& quest, const std::string& events, int frames) {
    TempDir scratch;
    const fs::path replay = scratch.path() / "replay.json";
    const fs::path dump = scratch.path() / "dump.json";
    std::ofstream(replay) << R"({"version": 1, "frameTime": 0.0166667, "events": )" << events << "}";
    const ProcessResult run =
        RunProcess({HAYRIDE_GAME_EXE, "--headless", "--quest", quest, "--replay", replay.string(), "--frames",
                    std::to_string(frames), "--dump", dump.string(), "--data-dir", (scratch.path() / "store").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    try {
        return json::parse(ReadText(dump));
    } catch (const std::exception& e) {
        ADD_FAILURE() << quest << ": no readable dump: " << e.what();
        return json::object();
    }
}

// The dumped object at `path` in the level's scene (null when there is none).
json ObjectAt(const json& dump, const std::string& path) {
    for (const json& scene : dump.value("scenes", json::array())) {
        for (const json& object : scene["objects"]) {
            if (object["path"] == path) return object;
        }
    }
    return nullptr;
}

json ComponentOf(const json& object, const std::string& type) {
    if (object.is_null()) return nullptr;
    for (const json& c : object["components"]) {
        if (c.value("type", "") == type) return c;
    }
    return nullptr;
}

float X(const json& object) { return object.is_null() ? 0.f : object["position"][0].get<float>(); }

// Level2: the tractor waits at x = 4, the first wedge lies at 38 in the stretch that
// begins 5 units past the start marker (x = 0). The keep-out of 5 units is measured
// from the tractor itself, whether it waits at the start or has driven on.
TEST(LevelKeepOut, Level2PiecesKeepFiveUnitsFromTheLiveTractor) {
    struct Case {
        const char* what;
        const char* events;
    };
    const Case cases[] = {
        {"dragged into the nose of the tractor waiting at the start",
         R"([{"t": 1.0, "drag": "0", "to": [5, 1.0]}])"},
        {"dragged behind the tractor that has driven on",
         R"([{"t": 0.5, "key": "Right", "down": true}, {"t": 6.5, "key": "Right", "down": false},
             {"t": 9.0, "drag": "0", "to": [8, 1.0]}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json dump = PlayAndDump("Level2", c.events, 60);
        const json tractor = ObjectAt(dump, "Player/Tractor");
        const json piece = ComponentOf(ObjectAt(dump, "ZonaConst/0"), "DragableItem");
        ASSERT_FALSE(tractor.is_null() || piece.is_null()) << "no tractor or no piece '0' in the dump";
        const float nearEdge = piece["limit"][0].get<float>();
        EXPECT_GE(nearEdge, X(tractor) + 5 - 0.05f) << "the wedge's near edge came within 5 units of the tractor at x="
                                                    << X(tractor);
        EXPECT_LT(nearEdge, X(tractor) + 5.5f) << "the keep-out held the wedge, right at its edge";
        EXPECT_FALSE(piece["overlaping"].get<bool>()) << "let go in conflict with the tractor";
        EXPECT_FALSE(ComponentOf(ObjectAt(dump, "HUD/Pedales"), "CarInput")["locked"].get<bool>())
            << "the pedals stayed locked";
    }
}

}  // namespace
