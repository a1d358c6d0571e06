#pragma once
// A picture on a canvas: a sprite (or a plain colour when none) stretched over
// the element's rectangle and tinted by its colour. A filled image shows only
// a share of itself, fillAmount 0..1: horizontally or vertically from one
// edge (fillOrigin 0 left/bottom, 1 right/top), or radially about its centre
// like a clock hand sweeping from fillOrigin (0 bottom, 1 right, 2 top,
// 3 left), clockwise unless fillClockwise is clear.
#include <memory>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiPainter.h"

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    // The rectangle takes the sprite's size in pixels (and stops stretching with its parent).
    void SetNativeSize();

    // The visible part in the element's own space: a rectangle and the part of
    // the picture it shows (false when nothing shows or the fill is radial).
    bool VisibleRect(Rect& local, Vector2& uvMin, Vector2& uvMax) const;
    // A radial fill's visible part as triangles in the element's own space.
    std::vector<UiVertex> RadialGeometry() const;
    bool radial() const { return imageType == ImageType::Filled && fillMethod == FillMethod::Radial360; }

    void Draw(UiPainter& painter) const override;
    static void Describe(Schema<Image>& s);

private:
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};
