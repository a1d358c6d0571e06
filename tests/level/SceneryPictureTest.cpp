// Merging the static scenery must not change a single pixel of any shipped
// level or of the menu: each is played as the game plays it (a level through
// its quest and its committed win replay), and then the same moment is drawn
// twice, merged and each mesh by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/AppOptions.h"
#include "platform/render/RenderSystem.h"
#include "platform/run/RunLoop.h"
#include "platform/save/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

// The world as the render system draws it now (the overlay is drawn by the UI's own systems, not here).
PixelBuffer DrawWorldNow(RenderSystem& system) {
    system.Render();
    system.EndOfFrame();
    const auto image = system.renderer().Capture();
    return image ? *image : PixelBuffer{};
}

size_t DifferingPixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.rgba.size() != b.rgba.size()) return a.rgba.size() / 4 + 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        differing += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    }
    return differing;
}

struct Moment {
    std::string name;
    std::vector<std::string> args;  // what the game is started with
};

// The menu, and every level that has a committed "LevelN-win.json".
std::vector<Moment> Moments() {
    std::vector<Moment> moments{{"MenuPrincipal", {"--scene", "MenuPrincipal", "--frames", "20"}}};
    const std::regex win(R"((Level\d+)-win\.json)");
    for (const auto& entry : fs::directory_iterator(fs::path(HAYRIDE_TEST_DIR) / "replays")) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, m, win)) continue;
        moments.push_back({m[1], {"--quest", m[1], "--replay", entry.path().string(), "--frames", "90"}});
    }
    return moments;
}

TEST(SceneryPicture, MergedSceneryDrawsEveryLevelAndTheMenuPixelForPixel) {
    const fs::path scratch = fs::temp_directory_path() / ("hayride-scenery-" + std::to_string(::getpid()));
    const std::vector<Moment> moments = Moments();
    ASSERT_GT(moments.size(), 10u) << "the committed win replays under " << HAYRIDE_TEST_DIR;
    int merged = 0;
    for (const Moment& moment : moments) {
        Log::SetEcho(false);
        PlayerPrefs::Reset();
        std::vector<std::string> args = moment.args;
        args.insert(args.end(), {"--window", "480x320", "--data-dir", (scratch / moment.name).string(), "--screenshot",
                                 (scratch / (moment.name + ".png")).string()});
        std::string error;
        const auto options = AppOptions::Parse(args, error);
        ASSERT_TRUE(options) << error;
        Window::Options window;
        window.width = 480;
        window.height = 320;
        window.offscreen = true;
        RunLoop loop(*options, window);
        if (!RenderSystem::Get()) GTEST_SKIP() << "no OpenGL window on this machine";
        while (loop.Step()) {
        }
        RenderSystem& system = *RenderSystem::Get();
        const PixelBuffer together = DrawWorldNow(system);
        merged += system.scenery().batchCount() > 0;
        system.SetMergesMeshes(false);
        const PixelBuffer alone = DrawWorldNow(system);
        ASSERT_GT(together.width, 0) << moment.name;
        EXPECT_EQ(DifferingPixels(together, alone), 0u) << moment.name << ": pixels merged scenery draws otherwise";
        loop.Finish();
        Log::SetEcho(true);
    }
    // The levels built of meshes merge theirs; those drawn with pictures have none to merge.
    EXPECT_GE(merged, 4) << "moments drawn with merged scenery";
    fs::remove_all(scratch);
}
}  // namespace
