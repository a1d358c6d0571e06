#pragma once
// Pictures of frames as PNG files.
#include <string>

#include "platform/render/PixelBuffer.h"

class Screenshot {
public:
    // Writes the image top row first, as picture files expect; false and
    // `error` set when the file cannot be written.
    static bool SavePng(const PixelBuffer& image, const std::string& file, std::string& error);
    // Reads a PNG back into a PixelBuffer (row 0 at the bottom); empty and `error` set on failure.
    static PixelBuffer LoadPng(const std::string& file, std::string& error);
};
