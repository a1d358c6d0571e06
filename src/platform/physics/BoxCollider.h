#pragma once
// A box of `size` around `center`, in its object's space: it turns and scales with the object.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void Validate() const override;

    static void Describe(Schema<BoxCollider>& s);

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};
