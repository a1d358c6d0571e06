// hayride-tools raster [--deflate] ASSETS OUTDIR: rasterizes every SVG under
// ASSETS/resources as the game does and writes its picture cache entry under
// OUTDIR (PictureCache): the build fills the game's cache so, and the web
// page's with --deflate. Entries of SVGs that are gone are removed; a picture
// that cannot be read is an error naming it, nothing is written for it, and
// the command exits 1.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ToolCommands.h"
#include "platform/core/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"

namespace {
constexpr const char* kRasterUsage = "usage: hayride-tools raster [--deflate] ASSETS OUTDIR\n";

// Every SVG under `root`, in a fixed order.
std::vector<std::filesystem::path> SvgFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file() && item.path().extension() == ".svg") files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Removes the entries under `outDir` that no written one is: left by SVGs since removed.
void RemoveOthers(const std::filesystem::path& outDir, const std::set<std::filesystem::path>& written) {
    std::vector<std::filesystem::path> stale;
    for (const auto& item : std::filesystem::recursive_directory_iterator(outDir)) {
        if (item.is_regular_file() && !written.count(item.path())) stale.push_back(item.path());
    }
    for (const auto& file : stale) std::filesystem::remove(file);
}

bool HasErrors(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("error: "); });
}

// Rasterizes one picture into its entry; false once the problem is reported.
bool RasterOne(const std::filesystem::path& svg, const std::filesystem::path& entry, PictureCache::Encoding encoding) {
    std::string error;
    auto texture = Texture::LoadFile(svg, error);
    const auto bytes = Resources::ReadFile(svg);
    if (!texture || !bytes) {
        std::fprintf(stderr, "%s\n", error.empty() ? (svg.string() + ": cannot be read").c_str() : error.c_str());
        return false;
    }
    Log::Clear();
    const std::vector<uint8_t>& pixels = texture->pixels();  // a picture that fails to rasterize logs why
    const bool ok = !HasErrors(Log::Lines()) &&
                    PictureCache::Write(entry, *bytes, texture->width(), texture->height(), pixels, encoding, error);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    texture->DropPixels();
    return ok;
}

int RasterAll(const std::filesystem::path& assets, const std::filesystem::path& outDir,
              PictureCache::Encoding encoding) {
    // Entries are named by their place under the resources folder, as the game looks them up.
    Resources::SetAssetRoot(assets);
    PictureCache::SetFolder({});  // rasterize for real: never copy an older entry forward
    std::set<std::filesystem::path> written;
    int failures = 0;
    for (const std::filesystem::path& svg : SvgFiles(Resources::ResourceRoot())) {
        const std::filesystem::path entry = *PictureCache::EntryFor(svg, outDir);
        if (RasterOne(svg, entry, encoding)) {
            written.insert(entry);
        } else {
            ++failures;
        }
    }
    RemoveOthers(outDir, written);
    std::printf("raster: %zu pictures written to %s\n", written.size(), outDir.string().c_str());
    return failures ? 1 : 0;
}

int RunRaster(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    PictureCache::Encoding encoding = PictureCache::Encoding::Raw;
    if (!args.empty() && args[0] == "--deflate") {
        encoding = PictureCache::Encoding::Deflate;
        args.erase(args.begin());
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "%s", kRasterUsage);
        return 2;
    }
    const std::filesystem::path assets = std::filesystem::absolute(args[0]).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_directory(assets / "resources", ec)) {
        std::fprintf(stderr, "%s: no resources folder in it\n", assets.string().c_str());
        return 2;
    }
    const std::filesystem::path outDir = std::filesystem::absolute(args[1]).lexically_normal();
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot create the folder: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    return RasterAll(assets, outDir, encoding);
}

}  // namespace

ToolCommand RasterCommand() {
    return {"raster", "[--deflate] ASSETS OUTDIR  rasterize every SVG of the assets into picture cache entries",
            RunRaster};
}
