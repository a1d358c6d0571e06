// The picture index (resources/Pictures.md) against the pictures themselves:
// every line loads through the engine's loader at its stated size and shows
// something, every picture has its line, no picture leans on SVG features
// the loader leaves out (which would drop parts of it without a word), and the
// build's picture cache holds every picture as the runtime raster draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/PictureCache.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"

namespace {

struct IndexLine {
    int width;
    int height;
    int line;
};

// Path -> stated size, from the lines "- `path` — what — WxH".
std::map<std::string, IndexLine> ReadIndex() {
    std::map<std::string, IndexLine> index;
    std::ifstream in(Resources::ResourceRoot() / "Pictures.md");
    const std::regex entry(R"(^- `([^`]+)` — .* — (\d+)x(\d+)\s*$)");
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (!text.starts_with("- `")) continue;
        EXPECT_TRUE(std::regex_match(text, m, entry)) << "Pictures.md:" << n << " does not read `path` — what — WxH";
        if (m.empty()) continue;
        EXPECT_FALSE(index.contains(m[1])) << "Pictures.md:" << n << " lists " << m[1] << " twice";
        index[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), n};
    }
    return index;
}

// Every SVG under the picture folders, as resource paths.
std::set<std::string> PicturesOnDisk() {
    std::set<std::string> found;
    const auto root = Resources::ResourceRoot();
    for (const char* folder : {"Pictures", "Backgrounds"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (e.path().extension() != ".svg") continue;
            found.insert(std::filesystem::relative(e.path(), root).replace_extension().generic_string());
        }
    }
    return found;
}

}  // namespace

TEST(Pictures, EveryIndexedPictureLoadsAtItsStatedSizeAndShowsSomething) {
    const auto index = ReadIndex();
    ASSERT_GT(index.size(), 0u) << "no picture lines in Pictures.md";
    for (const auto& [path, stated] : index) {
        auto texture = Texture::Load(path);
        ASSERT_TRUE(texture) << path << " (Pictures.md:" << stated.line << ") does not load";
        EXPECT_EQ(texture->width(), stated.width) << path << ": width differs from Pictures.md:" << stated.line;
        EXPECT_EQ(texture->height(), stated.height) << path << ": height differs from Pictures.md:" << stated.line;
        int opaque = 0;
        for (int y = 0; y < texture->height(); y += 2)
            for (int x = 0; x < texture->width(); x += 2) opaque += texture->GetPixel(x, y).a > 0.5f;
        EXPECT_GT(opaque, 0) << path << " rasterises to nothing visible";
    }
}

TEST(Pictures, EveryPictureHasItsIndexLine) {
    const auto index = ReadIndex();
    for (const auto& path : PicturesOnDisk())
        EXPECT_TRUE(index.contains(path)) << path << ".svg is missing from Pictures.md";
}

TEST(Pictures, PicturesUseOnlyWhatTheLoaderDraws) {
    // The SVG loader ignores these silently: text, references, filters, masks,
    // clipping, style sheets and embedded images would simply not show.
    const std::regex unsupported(R"(<(text|use|filter|mask|clipPath|style|image|pattern|symbol|foreignObject)\b)");
    for (const auto& path : PicturesOnDisk()) {
        std::ifstream in(Resources::ResourceRoot() / (path + ".svg"));
        std::stringstream svg;
        svg << in.rdbuf();
        const std::string text = svg.str();
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, unsupported)) << path << ".svg uses <" << m[1] << ">, which does not draw";
    }
}

#ifdef HAYRIDE_PICTURE_DIR
TEST(Pictures, TheBuildsCacheHoldsEveryPictureAsTheRuntimeRasterDrawsIt) {
    const std::filesystem::path folder = HAYRIDE_PICTURE_DIR;
    const std::filesystem::path shipped = PictureCache::Folder();
    PictureCache::SetFolder({});
    for (const auto& e : std::filesystem::recursive_directory_iterator(Resources::ResourceRoot())) {
        if (e.path().extension() != ".svg") continue;
        const auto bytes = Resources::ReadFile(e.path());
        std::string error;
        auto texture = Texture::LoadFile(e.path(), error);
        ASSERT_TRUE(bytes && texture) << e.path() << ": " << error;
        const auto cached = PictureCache::ReadEntry(*PictureCache::EntryFor(e.path(), folder), *bytes,
                                                    texture->width(), texture->height(), error);
        EXPECT_TRUE(error.empty()) << error;
        ASSERT_TRUE(cached) << e.path() << " has no fresh entry in " << folder;
        texture->DropPixels();
        EXPECT_TRUE(*cached == texture->pixels()) << e.path() << ": the entry's pixels are not the raster's";
        texture->DropPixels();
    }
    PictureCache::SetFolder(shipped);
}
#endif
