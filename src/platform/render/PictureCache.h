#pragma once
// Pictures rasterized ahead of time. The build rasterizes every shipped SVG
// (`hayride-tools raster`) into a folder of entries: one per SVG, at the SVG's
// path under the resources with ".rgba" added, holding the premultiplied RGBA
// the runtime raster makes of it, the size it was drawn at, and the length and
// FNV-1a hash of the SVG's bytes it was made from.
//
// Reading an entry never stands in for a picture it was not made from: an
// entry that is missing, of another format version, or made from other bytes
// (stale) is no entry, and the picture is rasterized as before. An entry that
// is damaged (cut short, not an entry, the wrong size, pixels that do not
// inflate) is an error naming the entry's file and what is wrong with it; the
// picture is then rasterized too.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PictureCache {
public:
    // How an entry holds its pixels: as they are (quickest to read), or
    // deflated (the web page's, a fraction of the download).
    enum class Encoding : std::uint32_t { Raw = 0, Deflate = 1 };

    // The folder of entries: HAYRIDE_PICTURE_DIR from the build unless set
    // here; empty, no picture is read from a cache.
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();

    // The entry of an SVG under the resources folder, in `folder`; nothing for
    // a file elsewhere.
    static std::optional<std::filesystem::path> EntryFor(const std::filesystem::path& svg,
                                                         const std::filesystem::path& folder);

    // The cached pixels of `svg`, drawn at width x height, when the cache
    // folder holds a fresh entry of it. A damaged entry is logged as an error.
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& svg, int width, int height);

    // An entry's pixels if it was made from `svgBytes` at width x height.
    // Nothing with `error` empty when the entry is missing or stale; nothing
    // with `error` saying what is wrong (and naming the file) when it is damaged.
    static std::optional<std::vector<std::uint8_t>> ReadEntry(const std::filesystem::path& entry,
                                                             std::string_view svgBytes, int width, int height,
                                                             std::string& error);

    // Writes the entry of the SVG `svgBytes`, rasterized to `pixels`
    // (premultiplied RGBA, width * height * 4 bytes); false with `error` set
    // when the file cannot be written.
    static bool Write(const std::filesystem::path& entry, std::string_view svgBytes, int width, int height,
                      const std::vector<std::uint8_t>& pixels, Encoding encoding, std::string& error);
};
