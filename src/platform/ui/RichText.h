#pragma once
// A rich-text UI label on a canvas: <b>, <i>, <color=...>, <size=...> and <br> style
// the text (see RichTextMarkup).
#include "platform/ui/Label.h"

class RichText : public Label {
public:
    bool richText() const override { return true; }
    static void Describe(Schema<RichText>& s);
};
