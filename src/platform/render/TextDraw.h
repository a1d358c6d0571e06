#pragma once
// One line of text in one style, as a label draws it: laid out by the UI's
// text layout (which measures with FontLibrary) and drawn run by run.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

struct TextDraw {
    std::string text;   // UTF-8; line breaks are the layout's business
    std::string font;   // a font resource, empty for the default
    float size = 24;    // font size in pixels
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
    Vector2 origin;     // the left end of the line's top edge (y up)
};
