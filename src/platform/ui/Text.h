#pragma once
// A plain UI text label on a canvas: markup shows as typed.
#include "platform/ui/Label.h"

class Text : public Label {
public:
    bool richText() const override { return false; }
    static void Describe(Schema<Text>& s);
};
