/*
 * Keeps the parent-child tree and the pose of each object. Only the local pose is stored as truth;
 * world matrix, rotation and scale are worked out on demand from the parent chain and cached. A
 * change stamps just the transform it happened on, and readers notice it by taking the newest
 * stamp on the way up to the root, so descendants need no visit. Changes to the tree also tell
 * ComponentIndex when its lists may have a new order.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/object/ComponentIndex.h"
#include "platform/object/GameObject.h"
#include "platform/object/ListedKinds.h"
#include "platform/scene/Scene.h"
#include "platform/schema/Schema.h"

namespace {
// Shared by all transforms, so a new stamp is greater than every earlier one, whichever transform
// received it.
unsigned long long gPoseCounter = 0;

// Bit for bit, so that a zero's sign counts too (it decides the quadrant of an angle).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::Moved() { localVersion_ = ++gPoseCounter; }

// Drops the cached world values when the chain's version differs from the one they were made for.
// Call it before looking at the flags; each value is then recomputed separately when first asked
// for.
void Transform::Renew(unsigned long long version) const {
    if (world_.version == version) return;
    world_.version = version;
    world_.matrix = world_.rotation = world_.scale = false;
}

void Transform::Describe(Schema<Transform>&) {
    // The pose is written on the object itself in scene files ("position", "rotation", "scale").
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Walks down one name per step: "Arm/Hand" looks for a child "Arm", then for "Hand" among its
// children. The first sibling with a matching name wins, and there is no backtracking into a later
// one of the same name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the removal, so the size counts only the other siblings: among three children,
    // index 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    if (ListedKinds::Shown(*gameObject())) ComponentIndex::Touch();  // the lists follow hierarchy order
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

// Leaves the object neither under a parent nor among the roots; SetParent then gives it its new
// place.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        parent_ = nullptr;
        if (ListedKinds::Shown(*gameObject())) ComponentIndex::Touch();  // the lists follow hierarchy order
    } else if (Scene* s = gameObject()->scene()) {
        s->RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the walks up the parents
    // would not end.
    if (newParent == parent_ || (newParent && newParent->IsChildOf(this))) return;
    // Read before detaching, while the old parent still takes part in the result.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    GameObject* go = gameObject();
    if (newParent) {
        Scene* target = newParent->gameObject()->scene();
        if (target != go->scene()) {
            // A child lives in its parent's scene.
            std::vector<GameObject*> all;
            go->CollectHierarchy(true, all);
            for (GameObject* o : all) target->Adopt(o->scene()->Release(o));
        }
        parent_ = newParent;
        newParent->children_.push_back(this);
        if (ListedKinds::Shown(*gameObject())) ComponentIndex::Touch();  // the lists follow hierarchy order
    } else {
        go->scene()->AddRoot(go);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Undoes the product in lossyScale: world 6 under a parent of 2 gives local 3. A parent
        // scale of 0 cannot be undone and yields 0 instead of a division by zero.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    // Needed even if no setter saw a change: with an own stamp of 5, swapping a parent stamped 2
    // for one stamped 3 keeps the version at 5, and the values cached under the old parent would
    // pass as current.
    Moved();
    Engine::Get().RefreshActive(go);
}

void Transform::SetLocalPosition(Vector3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalRotation(Quaternion r) {
    // Normalized before comparing, so a scaled form of the rotation already held can be recognized
    // as no change.
    const Quaternion n = r.normalized();
    if (SameBits(n, localRotation_)) return;
    localRotation_ = n;
    Moved();
}

void Transform::SetLocalScale(Vector3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Moved();
}

Vector3 Transform::position() const {
    // An object's own rotation and scale do not affect its position, so only the parent's matrix
    // is applied.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    Renew(poseVersion());
    if (!world_.rotation) {
        world_.rotationInWorld = parent_->rotation() * localRotation_;
        world_.rotation = true;
    }
    return world_.rotationInWorld;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Renew(poseVersion());
    if (!world_.scale) {
        // Multiplied axis by axis, without regard to rotation: parent (2, 2, 2) and local (3, 1,
        // 1) give (6, 2, 2).
        world_.lossyScale = Vector3::Scale(parent_->lossyScale(), localScale_);
        world_.scale = true;
    }
    return world_.lossyScale;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? parent_->rotation().inverse() * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Rotate(Vector3 eulerDelta) {
    // Multiplied on the right, so the turn is about the object's own axes.
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDelta));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Renew(poseVersion());
    if (!world_.matrix) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_.localToWorld = parent_ ? parent_->localToWorldMatrix() * local : local;
        world_.matrix = true;
    }
    return world_.localToWorld;
}

// The newest stamp from here up to the root. With 4 here and 9 on the parent it is 9; the next
// move of either gets a higher stamp and so changes the result.
unsigned long long Transform::poseVersion() const {
    unsigned long long v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

// An unchanged value means no transform was stamped as moved in between.
unsigned long long Transform::poseCounter() { return gPoseCounter; }
