#pragma once
// How wide a piece of text is in a font: what line breaking, best fit and
// size-to-text need from the font backend.
#include <string>
#include <string_view>

#include "platform/text/TextSpan.h"

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width in pixels of UTF-8 text on one line. `font` is a font resource, empty for the default.
    virtual float Width(const std::string& font, std::string_view text, int size, const TextStyle& style) const = 0;
    // Distance between the tops of two lines at this size.
    virtual float LineHeight(const std::string& font, int size) const = 0;
};
