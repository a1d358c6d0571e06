/*
 * Checks how pictures get from resource files to pixels: the size is taken from the file's own
 * statement at load, and an SVG's pixels are made on first use, dropped and made again. Tests
 * write small files into the scratch assets, load them by name without extension, and then compare
 * the pixels or the log. Failures are expected to show up as a null texture or as empty pixels of
 * the stated size, with a log line naming the file. The last test runs over the shipped SVGs and
 * compares sizes with SDL_image.
 */
#include <gmock/gmock.h>

#include <SDL_image.h>

#include "RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {
using ::testing::HasSubstr;

class PictureLoadTest : public ScratchAssetsTest {};

// One side carries a px suffix and the other none, and both must read as plain numbers. The
// rectangle fills x 0 to 20, so (5, 5) is red and (30, 5) is empty.
const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30px" viewBox="0 0 40 30">)"
    R"(<rect x="0" y="0" width="20" height="30" fill="#ff0000"/></svg>)";

TEST_F(PictureLoadTest, SvgIsRasterizedOnlyWhenItsPixelsAreAskedForAndAgainAfterDropping) {
    WriteResource("Pics/Red.svg", kRedSquare);
    auto sprite = Sprite::Load("Pics/Red");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), Vector2(40, 30)) << "size known from the root without rasterizing";
    const auto& texture = *sprite->texture();
    EXPECT_FALSE(texture.hasPixels()) << "loading does not rasterize";

    // Asking for a single pixel is enough to rasterize the whole picture, which the hasPixels
    // check after it confirms.
    EXPECT_EQ(texture.GetPixel(5, 5), Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(30, 5).a, 0) << "right half is empty";
    EXPECT_TRUE(texture.hasPixels());

    texture.DropPixels();
    EXPECT_FALSE(texture.hasPixels());
    EXPECT_EQ(texture.GetPixel(5, 5), Color(1, 0, 0, 1)) << "read again from the file";
    EXPECT_TRUE(Log::Lines().empty());
}

// Such a texture has no file to read its pixels from again, so DropPixels must leave them alone.
// Byte 1 is the green of the only pixel.
TEST_F(PictureLoadTest, TexturesMadeInMemoryKeepTheirPixels) {
    Texture t("made", 1, 1, {10, 20, 30, 255});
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
    // Numbers the files, so each case loads a name that no earlier case has used.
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
            // The SVG stated 40x30 at load, so the texture still hands out 40 * 30 * 4 = 4800
            // bytes, all callers can index them, and the pixel checked next is transparent.
            EXPECT_EQ(texture->pixels().size(), 40u * 30 * 4) << "the stated size holds";
            EXPECT_EQ(texture->GetPixel(5, 5).a, 0);
        } else {
            // Text without a root size gives the loader nothing to go by, so it fails at once
            // instead of at the first draw.
            EXPECT_FALSE(texture);
        }
        ASSERT_FALSE(Log::Lines().empty());
        EXPECT_THAT(Log::Lines().back(), HasSubstr(name + ".svg"));
    }
}

// The bytes of a PNG's signature and header chunk stating width x height; no pixels follow.
std::string PngHeader(unsigned width, unsigned height) {
    // The length is passed because the text holds zero bytes: 8 of signature, 4 of chunk length
    // and 4 of chunk type make 16. The chunk length 0x0d is 13, for two 4 byte sides and 5 single
    // bytes.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height}) {
        // PNG stores numbers high byte first, so 20000, which is 0x4e20, becomes 00 00 4e 20.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    }
    // Eight bits per channel, colour type 6 (RGBA), three zero bytes for compression, filter and
    // interlace, then four zero bytes in the checksum's place.
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// A picture is bounded by the size it states, read before anything is decoded:
// a tiny file stating a huge picture is refused, naming the file and the size.
TEST_F(PictureLoadTest, PicturesPastTheLargestSizeOrWithoutAStatedSizeAreRefusedBeforeDecoding) {
    // Wide.svg has only 8193 pixels in all, so its side alone gets it refused. Area.png is the
    // opposite: its width is just below that, and its area of 8192 * 4097 = 33562624 pixels is
    // what counts. Units.svg states a size, but in millimetres, which is not read as pixels.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"Huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><rect width="1" height="1"/></svg>)",
         "states 20000x20000"},
        {"Wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8193" height="1"/>)", "states 8193x1"},
        {"Units.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000mm" height="1mm"/>)", "size cannot be read"},
        {"Huge.png", PngHeader(20000, 20000), "states 20000x20000"},
        {"Area.png", PngHeader(8192, 4097), "states 8192x4097"},
        {"Empty.png", PngHeader(0, 5), "states 0x5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        WriteResource(std::string("Big/") + c.name, c.text);
        const std::string resource = "Big/" + std::filesystem::path(c.name).stem().string();
        EXPECT_FALSE(Texture::Load(resource));
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_THAT(Log::Lines()[0], HasSubstr(c.name));
        EXPECT_THAT(Log::Lines()[0], HasSubstr(c.says));
        // Huge.svg and Huge.png both load as "Big/Huge", since the extension is cut off. Left in
        // place, the SVG could be found when the PNG's turn comes.
        std::filesystem::remove(scratch / "assets/resources/Big" / c.name);
    }
}

// Only the root's stated size counts: a fake root in a comment cannot make the
// rasterizer draw the real, larger one at its own size.
TEST_F(PictureLoadTest, AnSvgIsRasterizedAtTheSizeItsRootStates) {
    WriteResource("Pics/Fake.svg", R"(<!-- <svg width="4" height="3"> --><svg xmlns="http://www.w3.org/2000/svg" )"
                                   R"(width="20000" height="15000"><rect width="20000" height="15000" fill="#00ff00"/></svg>)");
    auto texture = Texture::Load("Pics/Fake");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->pixels().size(), 4u * 3 * 4);
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 1, 0, 1)) << "the real root, drawn small";
    // The message is evaluated only when the check fails, that is when there is a line, so
    // indexing here never meets an empty log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];

    // A PNG within the limits loads as before.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(small);
    // The SVG written above has already created the Pics folder and pointed the asset root at the
    // scratch assets, so the PNG can be saved straight into place.
    ASSERT_EQ(IMG_SavePNG(small, (scratch / "assets/resources/Pics/Small.png").c_str()), 0);
    SDL_FreeSurface(small);
    auto png = Texture::Load("Pics/Small");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 3);
    EXPECT_EQ(png->pixels().size(), 3u * 2 * 4);
}

TEST_F(PictureLoadTest, EveryShippedSvgRasterizesToTheSizeItsRootStates) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(HAYRIDE_ASSET_DIR))) {
        if (entry.path().extension() != ".svg") continue;
        std::string error;
        auto texture = Texture::LoadFile(entry.path(), error);
        ASSERT_TRUE(texture) << error;
        // SDL_image opens the same file on its own and serves as the second opinion on width and
        // height.
        SDL_Surface* surface = IMG_Load(entry.path().string().c_str());
        ASSERT_TRUE(surface) << entry.path();
        EXPECT_EQ(texture->width(), surface->w) << entry.path();
        EXPECT_EQ(texture->height(), surface->h) << entry.path();
        SDL_FreeSurface(surface);
        ++checked;
    }
    // With no SVG found the loop would check nothing and still pass.
    EXPECT_GT(checked, 0) << "the shipped pictures were found";
}
}  // namespace
