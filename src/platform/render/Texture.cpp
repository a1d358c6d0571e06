/*
 * Loads PNG and SVG pictures as premultiplied RGBA and shares them by normalized path. LoadFile
 * reads the stated size from the start of the file and refuses one past the limits before anything
 * is decoded. A PNG is decoded at once, while an SVG gets only its size and waits for pixels() to
 * fill it. Decoded surfaces pass through ReadSurface to Premultiply, and after DropPixels the next
 * pixels() call fills the buffer again from file_.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/scene/Resources.h"

namespace {
// Allocated once and never deleted, so it stays usable while other statics are destroyed. It holds
// shared pointers and nothing here erases them, so a loaded texture lives as long as the program.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& TextureCache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<Texture>, std::less<>>();
    return *cache;
}

// A length attribute of the SVG root in plain pixels ("800" or "800px"), rounded up
// as the rasterizer does; nothing for other units or a missing attribute.
std::optional<int> RootLength(const std::string& tag, const std::string& attribute) {
    for (size_t at = tag.find(attribute + "="); at != std::string::npos; at = tag.find(attribute + "=", at + 1)) {
        // Skips matches inside longer names: in stroke-width="2" the character before "width" is a
        // hyphen, so the search goes on.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t start = at + attribute.size() + 1;
        if (start >= tag.size() || (tag[start] != '"' && tag[start] != '\'')) return std::nullopt;
        const char quote = tag[start++];
        const size_t end = tag.find(quote, start);
        if (end == std::string::npos) return std::nullopt;
        std::string value = tag.substr(start, end - start);
        // "800px" becomes "800"; a bare "px" is left as it is and fails the number test below.
        if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
        char* rest = nullptr;
        const double v = std::strtod(value.c_str(), &rest);
        // Text left after the number rejects values such as "50%" or "10em". The negated
        // comparison also catches NaN, and the upper bound keeps the conversion to int in range.
        if (value.empty() || *rest != '\0' || !(v > 0) || v > 1e9) return std::nullopt;
        return static_cast<int>(std::ceil(v));
    }
    return std::nullopt;
}

// The first bytes of a file, where both formats state their size.
std::string Head(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file gives a short string, and one that cannot be opened an empty one. An SVG's root
    // tag has to end within these bytes for its size to be found.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// The size a PNG states in its header chunk, which must come first.
std::optional<std::pair<long long, long long>> PngSize(const std::string& head) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // The first 16 bytes are the signature, the header chunk's length and its name; width and
    // height follow with four bytes each, which makes 24. The explicit length lets the comparison
    // run past the zero bytes.
    if (head.size() < 24 || head.compare(0, 16, kSignature, 16) != 0) return std::nullopt;
    const auto be32 = [&](size_t at) {
        long long v = 0;
        // Most significant byte first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800. The wide type keeps
        // values above the int range positive, so the limit check can refuse them.
        for (size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return std::make_pair(be32(16), be32(20));
}

// The size an SVG rasterizes to, read from its root's width and height without rasterizing.
std::optional<std::pair<int, int>> SvgSize(const std::string& head) {
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    // Only the root's own tag is searched, so the width of a shape inside the picture is not taken
    // for the picture's.
    const std::string tag = head.substr(open, close - open);
    auto w = RootLength(tag, "width");
    auto h = RootLength(tag, "height");
    // Both lengths are needed; a root with only a viewBox states no size here.
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}
}  // namespace

Texture::Texture(std::string name, int width, int height, const std::vector<uint8_t>& pixels)
    : name_(std::move(name)), width_(width), height_(height) {
    // A negative side counts as zero, which gives an empty buffer rather than a huge unsigned
    // size.
    const size_t row = static_cast<size_t>(std::max(width_, 0)) * 4;
    if (pixels.size() >= row * static_cast<size_t>(std::max(height_, 0))) {
        Premultiply(pixels.data(), row, width_, height_, pixels_);
        return;
    }
    // Short of pixels: what there is, then transparent.
    std::vector<uint8_t> padded(pixels);
    padded.resize(row * static_cast<size_t>(std::max(height_, 0)), 0);
    Premultiply(padded.data(), row, width_, height_, pixels_);
}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {
    pixels_.assign(static_cast<size_t>(std::max(width_, 0)) * static_cast<size_t>(std::max(height_, 0)) * 4, 0);
}

void Texture::Premultiply(const uint8_t* rows, size_t pitch, int width, int height, std::vector<uint8_t>& out) {
    const size_t row = static_cast<size_t>(std::max(width, 0)) * 4;
    out.resize(row * static_cast<size_t>(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        // Source rows may be padded, so they are stepped by pitch, while the output rows are
        // packed tightly.
        const uint8_t* in = rows + static_cast<size_t>(y) * pitch;
        uint8_t* to = out.data() + static_cast<size_t>(y) * row;
        for (size_t i = 0; i < row; i += 4) {
            const unsigned a = in[i + 3];
            if (a == 255) {
                std::copy(in + i, in + i + 4, to + i);  // most texels of a picture are opaque...
            } else if (a == 0) {
                std::fill(to + i, to + i + 4, uint8_t{0});  // ...or empty
            } else {
                // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25600, plus 127 is
                // 25727, and divided by 255 gives 100.
                for (size_t k = 0; k < 3; ++k) to[i + k] = static_cast<uint8_t>((in[i + k] * a + 127) / 255);
                to[i + 3] = static_cast<uint8_t>(a);
            }
        }
    }
}

// Decodes a picture that stated width x height: an SVG is rasterized at that
// size whatever else its text says, a PNG only if its header still says it.
SDL_Surface* Texture::Decode(const std::string& key, int width, int height) {
    if (std::filesystem::path(key).extension() == ".svg") {
        SDL_RWops* file = SDL_RWFromFile(key.c_str(), "rb");
        if (!file) return nullptr;
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
        // The sized SVG loader does not close its source, so it is closed here whether or not
        // rasterizing worked.
        SDL_RWclose(file);
        return surface;
    }
    std::string problem;
    // The header is read again because the file may have changed since its size was accepted; this
    // keeps the decoded size within the limits checked then.
    const auto size = StatedSize(key, problem);
    if (!size || size->first != width || size->second != height) {
        // Stored as SDL's error text, because the callers fetch the reason for a null surface with
        // IMG_GetError.
        SDL_SetError("%s", size ? "the file changed its size since it was loaded" : problem.c_str());
        return nullptr;
    }
    return IMG_Load(key.c_str());
}

const std::vector<uint8_t>& Texture::pixels() const {
    // An in-memory texture counts as having pixels, so it never gets past this test or the next to
    // a file read.
    if (!hasPixels() && file_.extension() == ".svg") {
        // The build rasterized the shipped pictures already; the cache answers only for the same bytes.
        if (auto cached = PictureCache::Read(file_, width_, height_)) pixels_ = std::move(*cached);
    }
    if (!hasPixels()) {
        const std::string key = file_.string();
        SDL_Surface* surface = Decode(key, width_, height_);
        int w = 0, h = 0;
        std::vector<uint8_t> premultiplied;
        // When Decode returns null, ReadSurface is not called, and the log line below picks its
        // reason by whether there is a surface.
        const bool ok = surface && ReadSurface(surface, w, h, premultiplied);
        if (!ok) {
            Log::Error("picture " + key + " cannot be read: " + (surface ? "cannot convert it to RGBA" : IMG_GetError()));
        } else if (w != width_ || h != height_) {
            Log::Error("picture " + key + " rasterizes to " + std::to_string(w) + "x" + std::to_string(h) +
                       ", not the " + std::to_string(width_) + "x" + std::to_string(height_) + " its root states");
        }
        if (surface) SDL_FreeSurface(surface);
        // The stated size holds either way, so layout done before drawing stays right.
        if (ok && w == width_ && h == height_) {
            pixels_ = std::move(premultiplied);
        } else {
            // The transparent buffer counts as loaded, so a failing file is not read and logged
            // again on each call, only after DropPixels has emptied it.
            pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        }
    }
    return pixels_;
}

void Texture::DropPixels() const {
    // Without a file there is nothing to read the pixels back from, so they are kept.
    if (file_.empty()) return;
    pixels_.clear();
    // Clearing alone would keep the capacity allocated. Pointers into the old buffer are invalid
    // from here on.
    pixels_.shrink_to_fit();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // This may read and decode the file if the pixels were dropped or not yet asked for.
    const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] == 0) return Color::clear();
    const float a = p[3] / 255.f;
    // Undoes the premultiplication: a stored 100 at alpha 128 gives about 0.78, close to the
    // original 200 / 255. Alpha 0 has returned already, so nothing is divided by zero.
    return {p[0] / 255.f / a, p[1] / 255.f / a, p[2] / 255.f / a, a};
}

bool Texture::ReadSurface(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& premultiplied) {
    // Pictures usually come as RGBA already (SVG always); others are converted first.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    SDL_LockSurface(rgba);
    Premultiply(static_cast<const uint8_t*>(rgba->pixels), static_cast<size_t>(rgba->pitch), rgba->w, rgba->h,
                premultiplied);
    SDL_UnlockSurface(rgba);
    // Frees only the converted copy; the surface passed in still belongs to the caller.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return true;
}

std::shared_ptr<Texture> Texture::FromSurface(std::string name, SDL_Surface* surface) {
    int w = 0, h = 0;
    std::vector<uint8_t> premultiplied;
    if (!ReadSurface(surface, w, h, premultiplied)) return nullptr;
    // Made empty and filled afterwards, because the constructor that takes pixels expects straight
    // alpha and would premultiply them a second time.
    auto texture = std::make_shared<Texture>(std::move(name), 0, 0);
    texture->width_ = w;
    texture->height_ = h;
    texture->pixels_ = std::move(premultiplied);
    return texture;
}

std::optional<std::pair<int, int>> Texture::StatedSize(const std::filesystem::path& file, std::string& error) {
    const std::string head = Head(file);
    std::optional<std::pair<long long, long long>> size;
    // The content decides the format here, not the file's extension.
    if (auto png = PngSize(head)) {
        size = png;
    } else if (auto svg = SvgSize(head)) {
        size = svg;
    } else {
        error = "the picture's size cannot be read before decoding it: a PNG, or an SVG whose root states its "
                "width and height in pixels, is needed";
        return std::nullopt;
    }
    const auto [w, h] = *size;
    // The sides are tested before the product, so the multiplication cannot overflow. 8192x2048
    // just fits kMaxPixels, while 8192x8192 passes the side limit and fails the pixel limit.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) {
        error = "the picture states " + std::to_string(w) + "x" + std::to_string(h) + ", past the largest picture (" +
                std::to_string(kMaxSide) + " on a side, " + std::to_string(kMaxPixels) + " pixels)";
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string& error) {
    // Normalizing makes spellings such as "a/./b.png" and "a/b.png" share one cache entry.
    const std::string key = file.lexically_normal().string();
    if (auto it = TextureCache().find(key); it != TextureCache().end()) return it->second;
    // Decoding is bounded by what the file says before it is decoded: a 118-byte
    // SVG or a small PNG may state a picture of gigabytes.
    std::string problem;
    const auto size = StatedSize(key, problem);
    if (!size) {
        error = key + ": " + problem;
        return nullptr;
    }
    std::shared_ptr<Texture> texture;
    if (file.extension() == ".svg") {
        // Created with no size so that no pixel buffer is allocated; the stated size is set
        // directly, ready for layout.
        texture = std::make_shared<Texture>(file.stem().string(), 0, 0);
        texture->width_ = size->first;
        texture->height_ = size->second;
    } else {
        SDL_Surface* surface = Decode(key, size->first, size->second);
        if (!surface) {
            error = key + ": " + IMG_GetError();
            return nullptr;
        }
        texture = FromSurface(file.stem().string(), surface);
        SDL_FreeSurface(surface);
        if (!texture) {
            error = key + ": cannot convert the picture to RGBA";
            return nullptr;
        }
    }
    // Setting the file is what makes hasPixels look at the buffer; without it an SVG that is not
    // yet rasterized would pass for loaded and pixels() would return nothing.
    texture->file_ = key;
    // Only successes are stored, so a file that failed is tried again on the next call.
    TextureCache().emplace(key, texture);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    // A missing picture is an answer, not a fault: hint pictures exist only for some stretches.
    auto file = Resources::Find(resourcePath, {".png", ".svg"});
    if (!file) return nullptr;
    std::string error;
    auto texture = LoadFile(*file, error);
    if (!texture) Log::Error("picture '" + std::string(resourcePath) + "' cannot be read: " + error);
    return texture;
}
