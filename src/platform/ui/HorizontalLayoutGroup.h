#pragma once
// Places the active children of a UI element in a row, left to right in
// sibling order: each child keeps its own size and sits vertically centred,
// `spacing` apart, the row starting `paddingLeft` in from the left edge. So
// moving a child among its siblings (SetSiblingIndex) moves it along the row.
// The row is arranged after the frame's game code, before drawing.
#include "platform/object/Component.h"

class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0;
    float paddingLeft = 0;

    // Places the children now.
    void Arrange();

    void LateUpdate() override { Arrange(); }
    static void Describe(Schema<HorizontalLayoutGroup>& s);
};
