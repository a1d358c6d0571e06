#pragma once
// A stretch of label text in one style, as the markup of a rich-text label
// splits it (a plain label is one span).
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // the label's colour when unset
    int size = 0;                // the label's font size when 0
    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

using TextSpans = std::vector<TextSpan>;
