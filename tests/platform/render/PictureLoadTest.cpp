/*
 * Checks when a picture's pixels come into being and what is left when they cannot. An SVG has its
 * size from loading on, gets its pixels at the first read, and can drop them and make them again.
 * A picture that cannot be read must leave a log line naming its file. The tests write small files
 * into the scratch assets folder, except the last, which compares the project's own SVGs with
 * SDL_image.
 */
#include <gmock/gmock.h>

#include <SDL_image.h>

#include "RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {
using ::testing::HasSubstr;

class PictureLoadTest : public ScratchAssetsTest {};

// Only the left half is filled: columns 0 to 19 are red and 20 to 39 stay transparent, so x = 5
// and x = 30 sample one side each. One length has a px suffix and the other has none, and both
// must parse.
const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30px" viewBox="0 0 40 30">)"
    R"(<rect x="0" y="0" width="20" height="30" fill="#ff0000"/></svg>)";

TEST_F(PictureLoadTest, SvgIsRasterizedOnlyWhenItsPixelsAreAskedForAndAgainAfterDropping) {
    WriteResource("Pics/Red.svg", kRedSquare);
    auto sprite = Sprite::Load("Pics/Red");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), Vector2(40, 30)) << "size known from the root without rasterizing";
    // The calls below go through a const reference: the pixels act as a cache that const methods
    // can fill and empty.
    const auto& texture = *sprite->texture();
    EXPECT_FALSE(texture.hasPixels()) << "loading does not rasterize";

    EXPECT_EQ(texture.GetPixel(5, 5), Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(30, 5).a, 0) << "right half is empty";
    EXPECT_TRUE(texture.hasPixels());

    texture.DropPixels();
    EXPECT_FALSE(texture.hasPixels());
    EXPECT_EQ(texture.GetPixel(5, 5), Color(1, 0, 0, 1)) << "read again from the file";
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PictureLoadTest, TexturesMadeInMemoryKeepTheirPixels) {
    Texture t("made", 1, 1, {10, 20, 30, 255});
    // These bytes have no file to be read from again, so dropping must leave them in place.
    t.DropPixels();
    ASSERT_TRUE(t.hasPixels());
    EXPECT_EQ(t.pixels()[1], 20);
}

TEST_F(PictureLoadTest, UnreadablePicturesNameTheirFile) {
    struct Case {
        const char* what;
        const char* text;
        bool removeBeforeDrawing;  // the file goes away between loading and the first draw
    };
    const Case cases[] = {
        {"no root size and not a picture", "this is not a picture", false},
        {"stated size, file gone at first draw", kRedSquare, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        const std::string name = "Pics/Broken" + std::to_string(n++);
        WriteResource(name + ".svg", c.text);
        auto texture = Texture::Load(name);
        if (c.removeBeforeDrawing) {
            ASSERT_TRUE(texture);
            std::filesystem::remove(scratch / "assets/resources" / (name + ".svg"));
            // With the file gone a read still yields 40 * 30 * 4 = 4800 bytes, transparent at the
            // sampled pixel, so the buffer always fits the stated size.
            EXPECT_EQ(texture->pixels().size(), 40u * 30 * 4) << "the stated size holds";
            EXPECT_EQ(texture->GetPixel(5, 5).a, 0);
        } else {
            EXPECT_FALSE(texture);
        }
        ASSERT_FALSE(Log::Lines().empty());
        EXPECT_THAT(Log::Lines().back(), HasSubstr(name + ".svg"));
    }
}

TEST_F(PictureLoadTest, EveryShippedSvgRasterizesToTheSizeItsRootStates) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(HAYRIDE_ASSET_DIR))) {
        if (entry.path().extension() != ".svg") continue;
        std::string error;
        auto texture = Texture::LoadFile(entry.path(), error);
        ASSERT_TRUE(texture) << error;
        // The surface belongs to the test. The size checks are EXPECTs, which carry on after a
        // failure, so it is freed either way.
        SDL_Surface* surface = IMG_Load(entry.path().string().c_str());
        ASSERT_TRUE(surface) << entry.path();
        EXPECT_EQ(texture->width(), surface->w) << entry.path();
        EXPECT_EQ(texture->height(), surface->h) << entry.path();
        SDL_FreeSurface(surface);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the shipped pictures were found";
}
}  // namespace
