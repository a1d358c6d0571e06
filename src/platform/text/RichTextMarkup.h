#pragma once
// The markup of rich-text labels:
//   <b>bold</b>  <i>italic</i>  <color=#ff8800>colour</color> (#rrggbb, #rrggbbaa or a
//   name: white, black, red, green, blue, yellow, orange, grey)  <size=32>pixels</size>
//   <size=150%>relative</size>  <br> (a line break)
// Tags nest; a closing tag ends the latest open one of its kind. Anything that is
// not one of these tags (an unknown name, a bad value, a stray closing tag) is
// shown as typed, so a typo in the text table is visible rather than swallowed.
#include <string_view>

#include "platform/text/TextSpan.h"

class RichTextMarkup {
public:
    // Spans in reading order; line breaks are "\n" inside span text. Relative
    // sizes are taken of `baseSize` (the label's font size).
    static TextSpans Parse(std::string_view text, int baseSize);
};
