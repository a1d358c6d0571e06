#pragma once
// A picture in memory, ready for drawing: RGBA with premultiplied alpha (so
// filtering never darkens transparent edges). Pictures load through
// SDL2_image, SVG included, and are shared: loading one path twice gives the
// same texture. Drawing backends upload it and watch version() for changes.
// A picture file must state its size before it is decoded (a PNG in its
// header, an SVG in its root's width and height, in pixels) and stay within
// kMaxSide and kMaxPixels; an SVG is rasterized at exactly that size. An SVG
// is rasterized only when its pixels are first asked for, unless the build's
// picture cache holds it rasterized from the same bytes (PictureCache, which
// the tool that fills it turns off while it rasterizes), and a picture read
// from a file lets go of its pixels once uploaded (DropPixels): asking again
// reads the file again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

struct SDL_Surface;

class Texture {
public:
    // `pixels` are straight-alpha RGBA, width * height * 4 bytes, first row at the top.
    Texture(std::string name, int width, int height, const std::vector<uint8_t>& pixels);
    // Transparent black, to be drawn into.
    Texture(std::string name, int width, int height);

    // The largest picture a file may hold, each side and in all: 64 MB of RGBA.
    static constexpr long long kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096;

    // The size a PNG's header or an SVG's root states, read without decoding;
    // nothing, with `error` saying why, when neither states one or it is past the limits.
    static std::optional<std::pair<int, int>> StatedSize(const std::filesystem::path& file, std::string& error);

    // A picture resource ("pistas/Level3-1"): PNG or SVG under the resources
    // folder. Null when missing; null with the reason logged when unreadable.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    // A picture file; null and `error` set when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<Texture> FromSurface(std::string name, SDL_Surface* surface);

    const std::string& name() const { return name_; }
    // Known without rasterizing.
    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied RGBA, first row at the top; rasterizes a picture not yet in memory.
    const std::vector<uint8_t>& pixels() const;
    // Whether the pixels are in memory now.
    bool hasPixels() const { return file_.empty() || !pixels_.empty(); }
    // Frees the pixels of a picture read from a file (they can be read again);
    // textures drawn into keep theirs.
    void DropPixels() const;
    // The straight-alpha colour of a texel (x right, y down from the top row).
    Color GetPixel(int x, int y) const;
    // Pictures get mipmaps; glyph pages and other pixel-exact images do not.
    bool mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on) { mipmaps_ = on; }

    // For textures drawn into after creation (the glyph atlas).
    uint8_t* mutablePixels() { return const_cast<uint8_t*>(pixels().data()); }
    void MarkChanged() { ++version_; }
    unsigned long long version() const { return version_; }

private:
    static SDL_Surface* Decode(const std::string& key, int width, int height);
    // Straight-alpha rows `pitch` bytes apart into premultiplied, tightly packed `out`.
    static void Premultiply(const uint8_t* rows, size_t pitch, int width, int height, std::vector<uint8_t>& out);
    // The surface's pixels, premultiplied; false when they cannot be had as RGBA.
    static bool ReadSurface(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& premultiplied);

    std::string name_;
    mutable int width_;
    mutable int height_;
    mutable std::vector<uint8_t> pixels_;
    std::filesystem::path file_;  // empty for textures made in memory
    bool mipmaps_ = true;
    unsigned long long version_ = 0;
};
