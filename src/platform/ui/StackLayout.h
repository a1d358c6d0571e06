#pragma once
// Lines up the active children of a rectangle, in order: a column from the
// top (or a row from the left), each child at its own size, `spacing` apart
// and `padding` inside the edge, centred across. With fitToContent the
// rectangle's own length follows its children. Applied after the frame's game
// code, so children created during the frame are placed before it is drawn.
#include "platform/object/Component.h"

class StackLayout : public Component {
public:
    bool horizontal = false;
    float spacing = 0;
    float padding = 0;
    bool fitToContent = false;

    void Arrange();
    void LateUpdate() override;
    static void Describe(Schema<StackLayout>& s);
};
