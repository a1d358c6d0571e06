#pragma once
// A rectangle of `size` centred on `offset` in its object's 2D frame.
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    static void Describe(Schema<BoxCollider2D>& s);

protected:
    void BuildShapes(const ShapeFrame& frame) override;
    void Outline(std::vector<Vector2>& points, float& radius) const override;
    void ValidateShape() const override;

private:
    Vector2 size_{1, 1};
};
