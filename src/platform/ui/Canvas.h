#pragma once
// The root of a UI hierarchy. A screen-space canvas covers the window and
// scales with it: its reference resolution is matched in width, in height or
// in between (matchWidthOrHeight 0..1, blended in log space, so halfway between
// a wide and a tall window is the geometric mean), or expanded: scaled so the
// whole reference rectangle fits the window, which then adds width on a wider
// window and height on a narrower one (what is laid out for the reference
// shape stays on screen at every shape). A world-space canvas is a rectangle
// placed in the world by its Transform, sized by its sizeDelta.
//
// Only the outermost canvas of a hierarchy counts; one nested inside another
// is laid out like any rectangle. Canvases draw by sortingOrder, then in
// hierarchy order, each one's elements parent before children, siblings in order.
#include <vector>

#include "platform/object/Component.h"
#include "platform/math/Vector2.h"

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // with MatchWidthOrHeight
    float scaleFactor = 1;  // the scale of a canvas that does not scale with the screen
    int sortingOrder = 0;

    // Layout units to screen pixels (1 on a world-space canvas).
    float ScaleFactor() const;
    bool isRootCanvas() const;
    bool screenSpace() const { return renderMode == RenderMode::ScreenSpace; }
    // The size of the canvas's rectangle in layout units.
    Vector2 size() const;

    // The enabled graphics on active objects of this canvas, in drawing order.
    std::vector<Graphic*> GraphicsInOrder() const;

    // Outermost active canvases in drawing order (the last one is on top).
    static std::vector<Canvas*> RootCanvases();
    // The outermost canvas above an object (itself included), or null.
    static Canvas* RootOf(const GameObject* obj);

    // Fits labels to their text and brings the Transforms of the canvas's
    // elements in line with the layout (after the frame's game code, so
    // transform positions read right).
    void Layout();

    void Awake() override;
    void LateUpdate() override;
    static void Describe(Schema<Canvas>& s);
};
