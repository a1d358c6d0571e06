/*
 * Checks the game program's command line, first by parsing argument lists in-process and then by
 * starting the built executable as a child process. The process tests keep their scenes, data
 * folders and pictures under the fixture's scratch folder and judge a run by its exit status, its
 * output and the files it leaves. Here status 0 is a finished run, 2 a bad command line or scene,
 * and 1 a data folder that another holder has locked. Where runs share a data folder their order
 * matters, since the log is compared with the run just before.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "TestSupport.h"
#include "platform/host/AppOptions.h"
#include "platform/render/Screenshot.h"
#include "platform/save/DataDirLock.h"

namespace {
// Runs the game with `args`; stdout and stderr together in `out`.
ProcessResult Game(std::vector<std::string> args) {
    // RunProcess takes the whole command with the program first; `args` is a copy, so the caller's
    // list stays as it was.
    args.insert(args.begin(), HAYRIDE_GAME_EXE);
    ProcessResult r = RunProcess(args);
    // All of stderr comes after all of stdout, so `out` suits substring checks on either stream
    // but does not show which line came first between them.
    r.out += r.err;
    return r;
}
}  // namespace

TEST(AppOptionsParse, AcceptsTheDocumentedOptions) {
    std::string error;
    auto o = AppOptions::Parse({"--headless", "--scene", "Splash", "--frames", "12", "--frame-time", "0.02",
                                "--data-dir", "/tmp/x", "--screenshot", "a.png", "--debug-draw",
                                "--window", "2340x1080"},
                               error);
    // An assertion rather than an expectation, because the lines below dereference `o`.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Splash");
    EXPECT_EQ(o->frames, 12);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_TRUE(o->debugDraw);
    EXPECT_EQ(o->windowWidth, 2340);
    EXPECT_EQ(o->windowHeight, 1080);
    auto plain = AppOptions::Parse({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->windowWidth, 1280) << "the design size unless asked";
    EXPECT_EQ(plain->windowHeight, 720);
}

TEST(AppOptionsParse, RejectsBadCommandLines) {
    // Each list breaks one rule: a value missing, not a number, negative or zero, an unknown
    // option, or a window size that is not two plain numbers within bounds. A lone --headless is
    // refused too, though the test above accepts it together with --frames.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frame-time", "0"},
        {"--frame-time", "x"}, {"--headless"}, {"--what"}, {"--window"}, {"--window", "1024"},
        {"--window", "1024x"}, {"--window", "x768"}, {"--window", "1024x768x2"}, {"--window", "0x600"},
        {"--window", "-800x600"}, {"--window", "100000x600"}, {"--window", "800 x 600"}};
    for (const auto& args : bad) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // non-empty check.
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

class GameProgram : public EngineTest {};

TEST_F(GameProgram, MalformedSceneExitsWithStatusTwoAndNamesThePlace) {
    std::filesystem::create_directories(scratch / "assets/scenes");
    // The real project.json sits beside the broken scene, so that the scene's unknown field is
    // what the run has to report.
    std::filesystem::copy_file(std::filesystem::path(HAYRIDE_ASSET_DIR) / "project.json", scratch / "assets/project.json");
    WriteFile("assets/scenes/Broken.json",
              R"({"objects": [{"name": "Farm", "children": [{"name": "Barn", "components": [{"type": "Transform", "colour": 1}]}]}]})");
    ProcessResult r = Game({"--headless", "--frames", "3", "--assets", (scratch / "assets").string(), "--data-dir",
                            (scratch / "data").string(), "--scene", "Broken"});
    EXPECT_EQ(r.status, 2) << r.out;
    // The message has to lead to the mistake: the file, the object's path from its root (Barn is a
    // child of Farm) and the field's name.
    EXPECT_THAT(r.out, ::testing::HasSubstr("Broken.json"));
    EXPECT_THAT(r.out, ::testing::HasSubstr("Farm/Barn"));
    EXPECT_THAT(r.out, ::testing::HasSubstr("colour"));
}

// The picture is drawn offscreen for a headless run as for a counted one: the same frame.
TEST_F(GameProgram, HeadlessRunWritesTheScreenshotItAsksFor) {
    const std::string headless = (scratch / "headless.png").string(), counted = (scratch / "counted.png").string();
    for (const auto& [file, extra] : {std::pair{headless, "--headless"}, std::pair{counted, "--frames"}}) {
        std::vector<std::string> args = {"--scene", "RenderCheck", "--frames", "20", "--screenshot", file, "--data-dir",
                                         (scratch / "data").string()};
        // The "--frames" in the second pair is only a marker: both runs already carry --frames 20,
        // and nothing is added for the counted one.
        if (std::string(extra) == "--headless") args.push_back(extra);
        ProcessResult r = Game(args);
        // Stops at the first failed run, since the comparison below needs both pictures.
        ASSERT_EQ(r.status, 0) << r.out;
    }
    std::string error;
    const PixelBuffer a = Screenshot::LoadPng(headless, error), b = Screenshot::LoadPng(counted, error);
    ASSERT_EQ(a.width, 1280) << error;
    // The sky sample below covers rows 700 to 719 and is taken as the top of the picture, so this
    // check relies on the height being 720 and on row 0 being the bottom.
    ASSERT_EQ(a.height, 720);
    // The scene drawn, not a blank frame: the sky at the top, and the same picture in
    // every quarter as the counted run's (its confetti may fall elsewhere).
    EXPECT_NEAR(a.Average(0, 700, 40, 20).b, 0xf2 / 255.f, 0.02f) << "the sky";
    // The corners (0,0), (0,360), (640,0) and (640,360) with 640x360 blocks cover the whole
    // picture once. Each average spans 230400 pixels, so a few pieces of confetti in other places
    // hardly move it, while 0.02 is about 5 of 255 colour levels.
    for (int x : {0, 640})
        for (int y : {0, 360}) {
            const Color ca = a.Average(x, y, 640, 360), cb = b.Average(x, y, 640, 360);
            EXPECT_NEAR(ca.r, cb.r, 0.02f);
            EXPECT_NEAR(ca.g, cb.g, 0.02f);
            EXPECT_NEAR(ca.b, cb.b, 0.02f);
        }
}

// The game's own log lines go to the log file of the data folder; the terminal shows them
// only with --verbose, and warnings and errors always.
TEST_F(GameProgram, TheLogGoesToTheDataFolderAndToTheTerminalOnlyWhenVerbose) {
    const std::filesystem::path data = scratch / "data";
    const std::vector<std::string> run = {"--headless", "--scene", "Splash", "--frames", "30", "--data-dir", data.string()};
    // RunProcess is called directly because Game would merge the two streams, and this test is
    // about what reaches stderr alone.
    const ProcessResult quiet = RunProcess([&] {
        std::vector<std::string> a{HAYRIDE_GAME_EXE};
        a.insert(a.end(), run.begin(), run.end());
        return a;
    }());
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << "nothing a player needs to see";
    const std::string file = ReadWholeFile(data / "hayride.log");
    EXPECT_THAT(file, ::testing::HasSubstr("Ads module Instatiated\n"));
    // The newlines on both sides require a whole line of its own, not two letters inside another
    // one.
    EXPECT_THAT(file, ::testing::HasSubstr("\nAA\n")) << "the splash's jingle line, as the design writes it";

    std::vector<std::string> verbose{HAYRIDE_GAME_EXE, "--verbose"};
    verbose.insert(verbose.end(), run.begin(), run.end());
    const ProcessResult loud = RunProcess(verbose);
    ASSERT_EQ(loud.status, 0) << loud.err;
    EXPECT_THAT(loud.err, ::testing::HasSubstr("Ads module Instatiated\n"));
    // Equality holds only if each run starts the log afresh: the quiet run has already written to
    // the same file, and appended lines would make it longer than this run's stderr.
    EXPECT_EQ(loud.err, ReadWholeFile(data / "hayride.log")) << "the same lines; the file holds the last run";
    {
        // Taken after the two runs above, which need the folder themselves, and let go at the end
        // of this block.
        const DataDirLock::Attempt held = DataDirLock::Take(data);  // as a game playing from it
        ASSERT_TRUE(held.lock) << held.error;
        const ProcessResult second = RunProcess(verbose);
        EXPECT_EQ(second.status, 1) << second.err;
        EXPECT_EQ(ReadWholeFile(data / "hayride.log"), loud.err) << "a second game turned away leaves the log alone";
    }

    // A plain file stands where the data folder should be. Unlike a locked folder, which ends the
    // game with status 1, this lets the run finish with status 0 and an error line.
    WriteFile("plain-file", "not a folder");
    const ProcessResult warned = RunProcess(
        {HAYRIDE_GAME_EXE, "--headless", "--scene", "Splash", "--frames", "3", "--data-dir", (scratch / "plain-file").string()});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_THAT(warned.err, ::testing::HasSubstr("error: ")) << "a problem still reaches the terminal";
    EXPECT_THAT(warned.err, ::testing::Not(::testing::HasSubstr("Ads module Instatiated")));
}

TEST_F(GameProgram, HeadlessCountedRunExitsCleanly) {
    ProcessResult r = Game({"--headless", "--scene", "Splash", "--frames", "30", "--data-dir", (scratch / "data").string()});
    EXPECT_EQ(r.status, 0) << r.out;
    // Parsing fails on "nine", so the run ends with status 2 and the usage text, which Game's
    // merged output shows whichever stream carried it.
    ProcessResult bad = Game({"--frames", "nine"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.out, ::testing::HasSubstr("usage"));
}
