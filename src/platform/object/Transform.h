#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    Transform* root() const;
    // A descendant by a path of names ("Tractor/COM"); nullptr when missing.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* other) const;

    // Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion r);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion r);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDelta);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }

    // Bumped whenever this transform or an ancestor moves; lets physics and
    // rendering notice moves made by game code. A set that leaves the value as it
    // was (bit for bit) is no move.
    unsigned long long poseVersion() const;
    // The newest pose version of any transform: unchanged means nothing moved anywhere.
    static unsigned long long poseCounter();

    static void Describe(Schema<Transform>& s);

private:
    friend class GameObject;
    friend class Scene;
    friend class ObjectCopier;
    friend class Engine;
    void DetachFromParent();
    // This transform's own pose changed: a new version, and the kept world pose is stale.
    void Moved();

    // The world pose kept from the last time it was asked, with the pose version it
    // was made at: parents ask it for every child, and most do not move between asks.
    struct WorldPose {
        unsigned long long version = 0;
        bool matrix = false, rotation = false, scale = false;  // which parts are made
        Matrix4x4 localToWorld;
        Quaternion rotationInWorld;
        Vector3 lossyScale;
    };
    // Forgets the kept world pose unless it was made at `version`.
    void Renew(unsigned long long version) const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    unsigned long long localVersion_ = 0;
    mutable WorldPose world_;
};
