#pragma once
// A disc of `radius` centred on `offset`; the wheels of the vehicle.
#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Describe(Schema<CircleCollider2D>& s);

protected:
    void BuildShapes(const ShapeFrame& frame) override;
    void Outline(std::vector<Vector2>& points, float& radius) const override;
    void ValidateShape() const override;

private:
    float radius_ = 0.5f;
};
