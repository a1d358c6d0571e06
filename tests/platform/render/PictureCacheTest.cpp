// The picture cache: a fresh entry stands in for rasterizing, in either
// encoding; a stale one (the SVG changed) is passed over without a word; a
// damaged one is an error naming its file, and the picture is rasterized.
#include <gmock/gmock.h>

#include <fstream>

#include "RenderFixture.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Texture.h"

namespace {
using ::testing::HasSubstr;

// The red covers x 0 to 4 of an 8 wide picture, so (1, 1) is red and the right half stays empty.
// WriteEntry hands this same text to the cache, so an entry is fresh only while the file on disk
// holds exactly this picture.
const char* kCachedRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6" viewBox="0 0 8 6">)"
    R"(<rect x="0" y="0" width="4" height="6" fill="#ff0000"/></svg>)";
// Differs from kCachedRed in the fill alone. Size and layout match, so an entry written for the
// red picture can be told from this one only by the SVG's content.
const char* kCachedBlue =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6" viewBox="0 0 8 6">)"
    R"(<rect x="0" y="0" width="4" height="6" fill="#0000ff"/></svg>)";

// Binary mode keeps every byte as stored, which the patch offsets further down rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller asks the texture for pixels.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Points the cache at a folder inside the scratch directory for the length of a test.
// LoadRasterized sets `raster` and `entry`, so it has to run before WriteEntry or any comparison
// with them.
class PictureCacheTest : public ScratchAssetsTest {
protected:
    void SetUp() override {
        ScratchAssetsTest::SetUp();
        // The folder is a setting shared by the whole process. It is kept here and put back in
        // TearDown, so later tests see the one they started with.
        shippedFolder_ = PictureCache::Folder();
        PictureCache::SetFolder(scratch / "pictures");
    }
    void TearDown() override {
        PictureCache::SetFolder(shippedFolder_);
        ScratchAssetsTest::TearDown();
    }

    // Loads the picture `name` (an SVG of kCachedRed) with no entry yet:
    // what the runtime raster makes of it.
    std::shared_ptr<Texture> LoadRasterized(const std::string& name) {
        WriteResource(name + ".svg", kCachedRed);
        auto texture = Texture::Load(name);
        EXPECT_TRUE(texture);
        // Copied before the drop below, as the reference result. Dropping makes the next pixels()
        // call go back to the files, where it can meet an entry written in the meantime.
        raster = texture->pixels();
        texture->DropPixels();
        entry = *PictureCache::EntryFor(scratch / "assets/resources" / (name + ".svg"), PictureCache::Folder());
        return texture;
    }

    // Stores `pixels` as the entry for kCachedRed at 8x6. The pixels need not match the picture,
    // which lets a test plant recognizable ones. The ASSERT leaves only this helper, not the test
    // that called it.
    void WriteEntry(const std::vector<uint8_t>& pixels, PictureCache::Encoding encoding) {
        std::string error;
        ASSERT_TRUE(PictureCache::Write(entry, kCachedRed, 8, 6, pixels, encoding, error)) << error;
    }

    std::vector<uint8_t> raster;
    std::filesystem::path entry;

private:
    std::filesystem::path shippedFolder_;
};

TEST_F(PictureCacheTest, AFreshEntryStandsInForRasterizingAndAStaleOneIsPassedOver) {
    auto texture = LoadRasterized("Pics/Cached");
    EXPECT_THAT(entry.generic_string(), ::testing::EndsWith("pictures/Pics/Cached.svg.rgba"));
    // Pixels no raster makes, so reading them proves the entry was read.
    for (auto encoding : {PictureCache::Encoding::Raw, PictureCache::Encoding::Deflate}) {
        // Same length as the real raster, 8 * 6 * 4 = 192 bytes, so the entry fits the picture.
        // Each encoding has its own filler byte, so the second round cannot pass on what the first
        // one wrote.
        const std::vector<uint8_t> marked(raster.size(), encoding == PictureCache::Encoding::Raw ? 0x55 : 0x66);
        WriteEntry(marked, encoding);
        EXPECT_EQ(texture->pixels(), marked);
        texture->DropPixels();
    }
    // The SVG changes under its entry: its own pixels, blue where they were red.
    WriteResource("Pics/Cached.svg", kCachedBlue);
    Log::Clear();
    // The loop ended with a drop, so this call reads anew and finds the entry of 0x66 bytes
    // written for the red SVG. Pixel (1, 1) being blue shows that neither that entry nor the old
    // raster was used.
    EXPECT_NE(texture->pixels(), raster);
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 0, 1, 1));
    EXPECT_TRUE(Log::Lines().empty()) << "a stale entry is no fault";
}

TEST_F(PictureCacheTest, ADamagedEntryIsAnErrorNamingItsFileAndThePictureIsRasterized) {
    auto texture = LoadRasterized("Pics/Damaged");
    WriteEntry(raster, PictureCache::Encoding::Raw);
    const std::string good = ReadAll(entry);
    WriteEntry(raster, PictureCache::Encoding::Deflate);
    const std::string deflated = ReadAll(entry);
    // Takes the bytes by value, so `good` and `deflated` stay whole for the other cases. It
    // overwrites as many bytes as it is given, which keeps all later offsets in place.
    const auto patched = [](std::string bytes, std::size_t at, std::string_view with) {
        return bytes.replace(at, with.size(), with);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    // The patches use these offsets: file mark at 0, width at 8, encoding at 32, an 8 byte pixel
    // count at 36, pixels from 44, numbers low byte first. Strings holding zero bytes need an
    // explicit length. The far too large count is 2^64 - 44, which wraps to 0 when the 44 bytes
    // before the pixels are added, yet must still be reported. The 8 byte case is cut at 44 + 8 =
    // 52, so count and file length agree and only the picture size contradicts them.
    const Case cases[] = {
        {"cut inside the header", good.substr(0, 20), "is shorter than its header"},
        {"another kind of file", patched(good, 0, "PNG!"), "is not a picture cache entry"},
        {"drawn at another size", patched(good, 8, std::string("\x09\0\0\0", 4)), "was drawn at 9x6, not the 8x6"},
        {"pixels cut short", good.substr(0, good.size() - 5), "its header promises"},
        {"bytes past the pixels", good + "extra", "its header promises"},
        {"a pixel count far past the file's end",
         patched(deflated, 36, std::string("\xd4\xff\xff\xff\xff\xff\xff\xff", 8)), "its header promises"},
        {"unknown encoding", patched(good, 32, std::string("\x07\0\0\0", 4)), "unknown pixel encoding 7"},
        {"raw pixels of another size",
         patched(good, 36, std::string("\x08\0\0\0\0\0\0\0", 8)).substr(0, 52),
         "holds 8 bytes of pixels for a 8x6 picture"},
        {"garbled deflate stream", patched(deflated, 44, "garbage!"), "do not inflate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(entry, c.bytes);
        Log::Clear();
        // Without the drop the texture would answer from memory and the damaged file would never
        // be opened.
        texture->DropPixels();
        EXPECT_EQ(texture->pixels(), raster);
        ASSERT_EQ(Log::Lines().size(), 1u);
        // The trailing space makes the match cover the whole path, not just the start of a longer
        // one.
        EXPECT_THAT(Log::Lines()[0], HasSubstr("error: picture cache entry " + entry.string() + " "));
        EXPECT_THAT(Log::Lines()[0], HasSubstr(c.problem));
    }
}

TEST_F(PictureCacheTest, NoEntryIsLookedForOutsideTheResourcesOrWithoutAFolder) {
    EXPECT_FALSE(PictureCache::EntryFor(scratch / "elsewhere/Pic.svg", scratch / "pictures"));
    EXPECT_FALSE(PictureCache::EntryFor(Resources::ResourceRoot() / "Pic.svg", {}));
    // The same picture path with a folder given does have an entry, so the refusal above comes
    // from the empty folder alone.
    EXPECT_TRUE(PictureCache::EntryFor(Resources::ResourceRoot() / "Pic.svg", scratch / "pictures"));
}

}  // namespace
