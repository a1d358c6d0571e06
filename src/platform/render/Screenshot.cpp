/*
 * Converts between PNG files, whose first row is the top, and PixelBuffer, whose row 0 is the
 * bottom. Saving reverses an array of row pointers and leaves the pixels in place, while loading
 * copies rows in reverse. Both use four bytes per pixel.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// libpng reports faults by longjmp, so nothing here may need a destructor.
bool WriteRows(FILE* out, const PixelBuffer& image, png_bytep* rows, std::string* message) {
    // The message string belongs to SavePng, outside the frame that longjmp returns to, so its
    // text survives the jump.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, [](png_structp p, png_const_charp what) {
        *static_cast<std::string*>(png_get_error_ptr(p)) = what;
        png_longjmp(p, 1);
    }, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call lands here with a nonzero setjmp result and shares the
    // cleanup with a failed info allocation.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    // Lossless either way; the fastest level with one cheap filter writes a
    // frame several times faster than the default search, files a little larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool Screenshot::SavePng(const PixelBuffer& image, const std::string& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "an empty picture cannot be written to " + file;
        return false;
    }
    // The buffer's row 0 is the bottom one; the file starts at the top.
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // With height 3, entry 0 points at buffer row 2. The cast is needed because libpng's row
        // type is not const.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row);
    }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    std::string message;
    bool ok = WriteRows(out, image, rows.data(), &message);
    // fclose comes first in the expression so the file is closed even after a failed write; it can
    // itself fail while flushing buffered data, and then message stays empty.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) error = "cannot write " + file + (message.empty() ? std::string() : ": " + message);
    return ok;
}

PixelBuffer Screenshot::LoadPng(const std::string& file, std::string& error) {
    PixelBuffer image;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = file + ": " + IMG_GetError();
        return image;
    }
    // RGBA32 fixes the byte order as R, G, B, A on any machine, whatever format the file was
    // decoded to.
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
        // Source rows are stepped by pitch, which may include padding, while the buffer's rows are
        // tightly packed.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
        std::copy(src, src + row, image.rgba.data() + static_cast<size_t>(y) * row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
