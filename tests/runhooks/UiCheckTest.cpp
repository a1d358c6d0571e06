// The UI check scene: its language button, its closing panel, and a picture
// of it drawn off screen by the game itself.
#include <SDL_image.h>

#include "ProcessRun.h"
#include "platform/ui/SceneFixture.h"
#include "localization/SetText.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace {

// Mean colour of a block of a picture file, with y counted from the bottom.
class Picture {
public:
    // A file that does not load leaves surface_ null, which ok() reports.
    explicit Picture(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            // RGBA32 puts the bytes in memory as R, G, B, A whatever the machine's byte order, so
            // Average can step four bytes a pixel and read colour k at offset k.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    // Size and Average read through surface_ unchecked, so a caller must see ok() true first.
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The block must lie wholly inside the picture and hold at least one pixel, as nothing is
    // clipped here.
    Color Average(int x, int y, int w, int h) const {
        double sum[3] = {};
        for (int j = y; j < y + h; ++j) {
            // SDL stores the top row first, so y is flipped: in a picture 720 high, j = 20 reads
            // row 699. Rows are stepped by pitch, in bytes, since a row may be padded beyond w *
            // 4.
            const auto* row = static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - j) * surface_->pitch;
            for (int i = x; i < x + w; ++i) {
                for (int k = 0; k < 3; ++k) sum[k] += row[i * 4 + k];
            }
        }
        // One division takes the mean over the block's pixels and brings bytes of 0 to 255 into 0
        // to 1.
        const double n = 255.0 * w * h;
        return {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
    }

private:
    // Owned by this object from the conversion until the destructor frees it.
    SDL_Surface* surface_ = nullptr;
};

void ExpectColour(const Color& got, const Color& want, const std::string& where) {
    // About 20 of 255 levels a channel.
    constexpr float kTolerance = 0.08f;
    EXPECT_NEAR(got.r, want.r, kTolerance) << where;
    EXPECT_NEAR(got.g, want.g, kTolerance) << where;
    EXPECT_NEAR(got.b, want.b, kTolerance) << where;
}

}  // namespace

class UiCheckScene : public SceneFixture {
protected:
    UiCheckScene() : SceneFixture(Resources::AssetRoot()) {}  // the game's own assets

    void SetUp() override {
        SceneFixture::SetUp();
        Load("UiCheck");
        Frames(20);
    }
    static GameObject* Panel() { return At("Canvas/Panel"); }
    static std::string Title() { return Get<RichText>("Canvas/Panel/Title")->text; }
};

TEST_F(UiCheckScene, TheLanguageButtonRelabelsThePanel) {
    EXPECT_EQ(Title(), "SETTINGS");
    Click({410, 210});
    EXPECT_EQ(Title(), "AJUSTES");
    EXPECT_EQ(Get<Text>("Canvas/Panel/CloseButton/Label")->text, "Cerrar");
    // The same point clicked again switches back, so one button toggles between both languages.
    Click({410, 210});
    EXPECT_EQ(Title(), "SETTINGS");
}

TEST_F(UiCheckScene, TheCloseButtonPlaysTheClosingAnimationWhichHidesThePanel) {
    Click({870, 210});  // the locked button does nothing
    EXPECT_TRUE(Panel()->activeSelf());
    Click({640, 210});
    // Checked before any further frames run, so a panel that hid at the click itself would fail
    // here.
    EXPECT_TRUE(Panel()->activeSelf()) << "the panel stays up while it animates";
    Frames(20);
    EXPECT_FALSE(Panel()->activeSelf());
}

TEST(UiCheckPicture, TheGameDrawsTheSceneOffScreen) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("hayride-uicheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "uicheck.png").string();
    const ProcessResult run = RunProcess({HAYRIDE_GAME_EXE, "--scene", "UiCheck", "--frames", "30", "--screenshot", shot,
                                          "--data-dir", dir.string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const Picture picture(shot);
    ASSERT_TRUE(picture.ok()) << IMG_GetError();
    // The blocks below are fixed pixel positions, which hold only at this size.
    ASSERT_EQ(picture.width(), 1280);
    ASSERT_EQ(picture.height(), 720);
    ExpectColour(picture.Average(20, 20, 100, 100), {0x2a / 255.f, 0x33 / 255.f, 0x47 / 255.f}, "background");
    ExpectColour(picture.Average(330, 420, 60, 60), {0xf4 / 255.f, 0xec / 255.f, 0xd8 / 255.f}, "panel");
    ExpectColour(picture.Average(600, 345, 60, 20), {0x3a / 255.f, 0xa8 / 255.f, 0x45 / 255.f}, "filled gauge");
    // With the block before it, this brackets the end of the fill: coloured up to x = 660, bare
    // from x = 780.
    ExpectColour(picture.Average(780, 345, 30, 20), {0x5a / 255.f, 0x5a / 255.f, 0x5a / 255.f}, "empty gauge");
    ExpectColour(picture.Average(895, 345, 15, 20), {0x3a / 255.f, 0x7f / 255.f, 0xd0 / 255.f}, "dial, right half");
    ExpectColour(picture.Average(876, 358, 8, 8), {0x5a / 255.f, 0x5a / 255.f, 0x5a / 255.f}, "dial, unswept part");
    // The title is dark text on the panel: its box is clearly darker than bare panel.
    EXPECT_LT(picture.Average(540, 515, 200, 40).r, 0.85f) << "title text";
    std::filesystem::remove_all(dir);
}

// --window sizes the offscreen picture as it sizes the window; the canvas
// scales with it, so the centred panel stays in the middle at every shape.
TEST(UiCheckPicture, TheWindowOptionSizesThePicture) {
    const auto dir = std::filesystem::temp_directory_path() / ("hayride-uiwindow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{2340, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // Named by size, so each picture has its own file in the shared directory.
        const std::string shot = (dir / (size + ".png")).string();
        const ProcessResult run = RunProcess({HAYRIDE_GAME_EXE, "--scene", "UiCheck", "--frames", "30", "--window", size,
                                              "--screenshot", shot, "--data-dir", dir.string()});
        ASSERT_EQ(run.status, 0) << size << run.out << run.err;
        const Picture picture(shot);
        ASSERT_TRUE(picture.ok()) << IMG_GetError();
        EXPECT_EQ(picture.width(), w);
        EXPECT_EQ(picture.height(), h);
        ExpectColour(picture.Average(4, 4, 20, 20), {0x2a / 255.f, 0x33 / 255.f, 0x47 / 255.f}, size + " background");
        // The sideways step from the centre is a share of the height, not the width: 800x600
        // samples from x = 400 - 180 = 220, and 2340x1080 from x = 1170 - 324 = 846.
        ExpectColour(picture.Average(w / 2 - h * 3 / 10, h / 2, 10, 10), {0xf4 / 255.f, 0xec / 255.f, 0xd8 / 255.f},
                     size + " panel");
    }
    std::filesystem::remove_all(dir);
}
