#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<Texture>, std::less<>>();
    return *cache;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, const std::vector<uint8_t>& pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {
    for (size_t i = 0; i + 3 < pixels_.size() && i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (size_t k = 0; k < 3; ++k) pixels_[i + k] = static_cast<uint8_t>((pixels[i + k] * a + 127) / 255);
        pixels_[i + 3] = static_cast<uint8_t>(a);
    }
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] == 0) return Color::clear();
    const float a = p[3] / 255.f;
    return {p[0] / 255.f / a, p[1] / 255.f / a, p[2] / 255.f / a, a};
}

std::shared_ptr<Texture> Texture::FromSurface(std::string name, SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4, pixels.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(std::move(name), rgba->w, rgba->h, pixels);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string& error) {
    const std::string key = file.lexically_normal().string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    SDL_Surface* surface = IMG_Load(key.c_str());
    if (!surface) {
        error = key + ": " + IMG_GetError();
        return nullptr;
    }
    auto texture = FromSurface(file.stem().string(), surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        error = key + ": cannot convert the picture to RGBA";
        return nullptr;
    }
    Cache().emplace(key, texture);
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
