// hayride-tools check-content on a small assets folder with one level, clean
// and then broken one way at a time; each break must be reported with its
// place, and only that one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the fixture assets folder in the temp folder, edited by one case.
class ContentFixture {
public:
    // The process id and the case name in the folder name keep test programs running side by side,
    // and the cases of one program, out of each other's copies. The scene is then parsed into
    // memory, where the cases edit it; a scene that can't be parsed throws here, before any check
    // runs.
    explicit ContentFixture(const std::string& name)
        : dir_(fs::temp_directory_path() / ("hayride-content-" + std::to_string(::getpid()) + "-" + name)) {
        // A folder left under the same name has to go first: fs::copy is given no overwrite
        // option, so it would throw on the first file already there.
        fs::remove_all(dir_);
        fs::copy(fs::path(HAYRIDE_TEST_DIR) / "tools/fixtures/content", dir_, fs::copy_options::recursive);
        std::ifstream(dir_ / "scenes/Ridge.json") >> scene_;
    }
    ~ContentFixture() { fs::remove_all(dir_); }

    const fs::path& dir() const { return dir_; }
    // A root object of the level scene, by name.
    json& Root(const std::string& name) {
        // The first match wins, and objects without a name compare as "". The reference points
        // into scene_ itself, so an edit through it reaches the file that Run() writes; it must
        // not be kept across a change that grows or shrinks the array holding the object.
        for (json& obj : scene_["objects"]) {
            if (obj.value("name", "") == name) return obj;
        }
        // A mistyped name in a case fails the test here instead of leaving the scene unbroken.
        throw std::runtime_error("no root object " + name);
    }
    // The index must exist: on a mutable json array, operator[] fills up with nulls to an index
    // past the end instead of throwing.
    json& Child(const std::string& root, size_t index) { return Root(root)["children"][index]; }
    // Only the components go. The object keeps its name, place and children, so a case can still
    // expect a message that names it.
    void RemoveComponents(json& obj) { obj.erase("components"); }
    // Goes to disk at once and replaces the whole file, unlike scene edits, which wait for Run().
    // The scene itself can't be changed this way, since Run() writes scene_ over it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }

    ProcessResult Run() {
        // The temporary stream closes at the end of this statement, so the tool started next reads
        // a complete file.
        std::ofstream(dir_ / "scenes/Ridge.json") << scene_.dump(2);
        // The driver settings let the tool run on a machine without a display or sound device. env
        // hands on the exit status of the tool, which the tests compare.
        return RunProcess({"env", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null",
                           HAYRIDE_TOOLS_EXE, "check-content", dir_.string()});
    }

private:
    fs::path dir_;
    // The edited scene; the copy on disk lags behind it until Run().
    json scene_;
};

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // Moving on by one character also counts overlapping matches; for the line breaks and "note: "
    // counted below that makes no difference.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The baseline for the broken cases: as the unedited copy passes, a problem reported there comes
// from that case's edit.
TEST(CheckContentTool, PassesTheCleanFixture) {
    ContentFixture fixture("clean");
    ProcessResult run = fixture.Run();
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(": ok, 1 level scenes"), std::string::npos) << run.out;
    // The piece waiting in the supply slot's holder, far beyond the end, is not on the track yet;
    // the quest not listed as implemented is noted, not counted as a problem.
    EXPECT_NE(run.out.find("1 quests of the level table are not in implementedScenes"), std::string::npos) << run.out;
}

struct BrokenCase {
    const char* name;
    std::function<void(ContentFixture&)> breakIt;
    std::string expected;  // a problem line must contain this
    // The exact number of problem lines, not a minimum, so an edit with a side effect must either
    // prevent the second finding or count it here.
    int problems = 1;
};

// The fixture's plank given a 3-unit outline, so that its near edge can be measured.
json& BoxedPlank(ContentFixture& f) {
    json& plank = f.Child("ZonaConst", 0);
    // Half of the 3 units lies on each side of the plank's position: at x=4 the near edge is 4 -
    // 1.5 = 2.5, at x=32 it is 30.5.
    plank["components"].push_back(json{{"type", "BoxCollider2D"}, {"size", {3, 0.3}}});
    return plank;
}

TEST(CheckContentTool, ReportsEachKindOfProblemWithItsPlace) {
    const std::string scene = "scenes/Ridge.json: ";
    const std::vector<BrokenCase> cases = {
        {"vehicle", [](ContentFixture& f) { f.Root("Player")["tag"] = "Untagged"; },
         scene + "Player: no vehicle: no object tagged \"Player\" holds a CarController"},
        {"zone", [](ContentFixture& f) { f.Root("ZonaConst")["tag"] = "Untagged"; },
         scene + "ZonaConst: no construction zone"},
        {"order",
         [](ContentFixture& f) {
             f.Root("Checkpoints")["children"].push_back(
                 json{{"name", "Check1"}, {"position", {12, 0, 0}}, {"components", json::array({json{{"type", "CheckPointTrigger"}}})}});
             // Hint pictures are numbered by stretch, and the added checkpoint makes one more; its
             // picture is supplied so that the order stays the only problem.
             f.Write("resources/pistas/Ridge-2.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
         },
         scene + "Checkpoints/Check1: checkpoint at x=12 is not right of Checkpoints/Check0 (x=30)"},
        {"not a checkpoint", [](ContentFixture& f) { f.RemoveComponents(f.Child("Checkpoints", 0)); },
         scene + "Checkpoints/Check0: child of the checkpoint list without a CheckPointTrigger"},
        {"goal", [](ContentFixture& f) { f.RemoveComponents(f.Root("Goal")); }, scene + "(scene): no goal"},
        {"hud", [](ContentFixture& f) { f.Root("HUD")["components"] = json::array(); }, scene + "(scene): no HUD"},
        {"victory", [](ContentFixture& f) { f.RemoveComponents(f.Root("Victory")); },
         scene + "(scene): no victory screen"},
        {"defeat", [](ContentFixture& f) { f.RemoveComponents(f.Root("Defeat")); }, scene + "(scene): no defeat screen"},
        {"camera", [](ContentFixture& f) { f.Root("Main Camera")["tag"] = "Untagged"; },
         scene + "(scene): no camera"},
        {"camera target", [](ContentFixture& f) { f.Root("View")["components"][0]["Follow"] = "Goal"; },
         scene + "Main Camera: the level camera's driving view (_vmGame) follows no part of the vehicle"},
        {"level camera",
         [](ContentFixture& f) {
             // Erased by position, so this relies on the order of the components in the fixture's
             // camera. The controller's field for it is cleared as well, so that it doesn't name a
             // component that is gone.
             f.Root("Main Camera")["components"].erase(2);
             f.Root("GameManager")["components"][0].erase("cameraControllerTrack");
         },
         scene + "(scene): no level camera (CameraControllerTrack)"},
        {"pedals",
         [](ContentFixture& f) {
             // Two problems are expected here, but only the missing pedals are matched by text;
             // the other is held by the count alone.
             f.RemoveComponents(f.Child("HUD", 0));
             f.Root("GameManager")["components"][0].erase("carInput");
         },
         scene + "(scene): no pedals", 2},
        {"no controller", [](ContentFixture& f) { f.RemoveComponents(f.Root("GameManager")); },
         scene + "(scene): no level controller (GameManager)"},
        {"second controller",
         [](ContentFixture& f) {
             // Placed below another root, so the case also shows that the search goes deeper than
             // the root objects and reports the path by names.
             f.Root("Goal")["children"] = json::array({json{{"name", "Spare"}, {"components", json::array({json{{"type", "GameManager"}}})}}});
         },
         scene + "Goal/Spare: a second level controller"},
        {"marker", [](ContentFixture& f) { f.Root("GameManager")["components"][0].erase("endPoint"); },
         scene + "GameManager: endPoint is not set"},
        {"cargo template",
         [](ContentFixture& f) {
             f.Write("resources/Level/Levels.csv",
                     "idQuest,character,prerequisites,timeToQuest,cargoToPass,cargoType\nRidge,0,,0,2,3\n");
         },
         "resources/Level/Levels.csv:2: Ridge: cargo template \"Cargamentos/3\" does not exist"},
        {"hint picture", [](ContentFixture& f) { fs::remove(f.dir() / "resources/pistas/Ridge-1.svg"); },
         scene + "Checkpoints: stretch 1 has no hint picture \"pistas/Ridge-1\""},
        {"text key", [](ContentFixture& f) { f.Child("HUD", 1)["components"][0]["textCode"] = "farewell"; },
         scene + "HUD/Title: text key \"farewell\" is not in"},
        {"quest without scene",
         [](ContentFixture& f) {
             // A quest missing from implementedScenes is merely noted, as the clean fixture shows;
             // listing Later there turns its missing scene into a problem.
             f.Write("resources/Managers/GeneralManager.prefab",
                     R"({"name": "GeneralManager", "components": [{"type": "GeneralManager", "implementedScenes": ["Ridge", "Later"]}]})");
             f.Write("resources/Cargamentos/1.prefab", R"({"name": "Cans"})");
         },
         "resources/Level/Levels.csv:3: quest Later has no scene"},
        {"piece beyond the end", [](ContentFixture& f) { f.Child("ZonaConst", 0)["position"] = {75, 1, 0}; },
         scene + "ZonaConst/Plank: piece at x=75 lies outside every stretch (start x=0, end x=60)"},
        {"piece beside the tractor's start",
         [](ContentFixture& f) { BoxedPlank(f)["position"] = {4, 1, 0}; },
         scene + "ZonaConst/Plank: piece's near edge at x=2.5 is out of the tractor's reach from the tractor's start (x=0)"},
        {"piece beside a restart",
         [](ContentFixture& f) { BoxedPlank(f)["position"] = {32, 1, 0}; },
         scene + "ZonaConst/Plank: piece's near edge at x=30.5 is out of the tractor's reach from a restart at "
                 "Checkpoints/Check0 (x=29); it must lie beyond x=33"},
        {"piece at a hint's stop",
         [](ContentFixture& f) {
             BoxedPlank(f);
             // The hint's position is relative to Goal at x=60, so it stands at 60 - 44 = 16, and
             // its 1-unit trigger ends at 16.5, the reported stop. The plank keeps its own place
             // at x=20, with its near edge at 18.5, only 2 units further.
             f.Root("Goal")["children"] = json::array({json{
                 {"name", "Hint"},
                 {"position", {-44, 0, 0}},
                 {"components", json::array({json{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 5}}},
                                             json{{"type", "PistaTutorial"}, {"isOpen", true}}})}}});
         },
         scene + "ZonaConst/Plank: piece's near edge at x=18.5 is out of the tractor's reach from the stop at Goal/Hint (x=16.5)"},
        {"piece outside the zone",
         [](ContentFixture& f) {
             // A copy, not a reference, because the original is erased with the zone's children
             // below. Under Goal at x=60, the position -10 puts the piece at x=50, still between
             // start and end, so only its being outside the zone is reported.
             json piece = f.Child("ZonaConst", 0);
             piece["position"] = {-10, 1, 0};
             f.Root("Goal")["children"] = json::array({piece});
             f.Root("ZonaConst").erase("children");
         },
         scene + "Goal/Plank: piece outside the construction zone ZonaConst"},
        // The view follows the tractor from x=0 to 10 past the goal (x=70), 110 in front of the
        // backdrop: 141 units each side on a 20:9 screen. The backdrop moved right ends at -90.
        {"backdrop", [](ContentFixture& f) { f.Root("Backdrop")["position"] = {90, 0, 100}; },
         scene + "Backdrop: backdrop's left edge at -90 shows sky past it: the driving view reaches -141"},
        // The hill row is 20 in front of that view: 25.66 each side, so it must run unbroken from
        // -25.66 to 95.66; its four 40-unit tiles lie from -40 to 120.
        {"hill layer with a gap", [](ContentFixture& f) { f.Root("Hills")["children"].erase(1); },
         scene + "Hills/2: hill layer Backgrounds/Layers/Hills shows sky from x=0 to 40: the views on a 20:9 screen "
                 "reach from x=-25.66"},
        {"hill layer starting inside the view", [](ContentFixture& f) { f.Root("Hills")["position"] = {20, 0, 0}; },
         scene + "Hills/0: hill layer Backgrounds/Layers/Hills shows sky from x=-25.66"},
        {"hill layer ending inside the view", [](ContentFixture& f) { f.Root("Hills")["position"] = {-30, 0, 0}; },
         scene + "Hills/3: hill layer Backgrounds/Layers/Hills ends at x=90: "},
        {"unreadable scene", [](ContentFixture& f) { f.Root("Goal")["components"] = json::array({json{{"type", "NoSuchPart"}}}); },
         "Ridge.json"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbered by place in the list, since the case names hold spaces and apostrophes. The
        // loop variable must stay a reference: the address of a copy would give no index.
        ContentFixture fixture(std::string("case-") + std::to_string(&c - cases.data()));
        c.breakIt(fixture);
        ProcessResult run = fixture.Run();
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
        // Each problem and the summary take one line, and notes are left out: one problem beside
        // one note makes 3 line breaks, less 1 note, which is 1 + 1.
        const int lines = Count(run.out, "\n") - Count(run.out, "note: ");
        EXPECT_EQ(lines, c.problems + 1) << "the problems and the summary:\n" << run.out;
        // The leading ": " and the closing line break pin the whole number and the singular or
        // plural form.
        const std::string summary = ": " + std::to_string(c.problems) + (c.problems == 1 ? " problem\n" : " problems\n");
        EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
    }
}

// Status 2 sets a wrong call apart from status 1, which reports problems in the content.
TEST(CheckContentTool, RefusesBadUsage) {
    EXPECT_EQ(RunProcess({HAYRIDE_TOOLS_EXE, "check-content", "a", "b"}).status, 2);
    EXPECT_EQ(RunProcess({HAYRIDE_TOOLS_EXE, "check-content", "--fast"}).status, 2);
    // This folder exists, as the fixture is copied from below it, so the refusal is about what it
    // holds. The message is expected on the error stream, while content problems are read from the
    // normal output.
    ProcessResult notAssets = RunProcess({HAYRIDE_TOOLS_EXE, "check-content", HAYRIDE_TEST_DIR});
    EXPECT_EQ(notAssets.status, 2);
    EXPECT_NE(notAssets.err.find("is no assets folder"), std::string::npos) << notAssets.err;
}

}  // namespace
