#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

bool Screenshot::SavePng(const PixelBuffer& image, const std::string& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "an empty picture cannot be written to " + file;
        return false;
    }
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y) {
        const auto* src = image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row;
        std::copy(src, src + row, flipped.data() + static_cast<size_t>(y) * row);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), image.width, image.height, 32,
                                                              static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a picture for ") + file + ": " + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

PixelBuffer Screenshot::LoadPng(const std::string& file, std::string& error) {
    PixelBuffer image;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = file + ": " + IMG_GetError();
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = file + ": " + SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
        std::copy(src, src + row, image.rgba.data() + static_cast<size_t>(y) * row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
