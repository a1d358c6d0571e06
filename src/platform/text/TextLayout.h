#pragma once
// Breaks styled text into lines: at every line break, and between words when
// the next word would pass the width limit. Spaces where a line was broken
// are dropped; a word wider than the limit stands alone on its line.
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/text/TextAnchor.h"
#include "platform/text/TextMeasure.h"
#include "platform/text/TextSpan.h"

struct LaidRun {
    std::string text;
    TextStyle style;
    int size = 0;     // font size in pixels
    float x = 0;      // from the start of the line
    float width = 0;
};

struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0;
    float height = 0;
};

struct TextBlock {
    std::vector<LaidLine> lines;
    float width = 0;
    float height = 0;
    // Where line `index` starts (x) and where its top is (y) when the block is
    // aligned inside `area` (y up).
    Vector2 LineOrigin(size_t index, const Rect& area, TextAnchor alignment) const;
};

struct TextLayoutSettings {
    std::string font;
    int fontSize = 24;
    float lineSpacing = 1;
    float maxWidth = 0;  // no limit when 0 or less
};

class TextLayout {
public:
    static TextBlock Lay(const TextSpans& spans, const TextLayoutSettings& settings, const TextMeasure& measure);
};
