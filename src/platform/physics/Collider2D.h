#pragma once
// The base of the 2D collider kinds. A collider belongs to the nearest
// Rigidbody2D on its object or an ancestor (colliders on child objects make
// compound bodies); with none, it is static and keeps a static Box2D body of
// its own at its object's pose. Its shapes follow the object's 2D frame
// (Frame2D: x/y position, turn about z, x/y scale) plus `offset`.
//
// Collision layers are the object's layer, read when a query asks; every layer
// collides with every other. Queries count touching shapes as overlapping.
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/object/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/ContactFilter2D.h"

class b2Body;
class b2Fixture;
class b2Shape;
class Rigidbody2D;
struct Frame2D;
template <class T>
class Schema;

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Surface material.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    // The body this collider moves with; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space axis-aligned box around the shape (z: the object's depth, no thickness).
    Bounds bounds() const;
    // Whether a world point lies inside the shape (edges have no inside). False while disabled.
    bool OverlapPoint(Vector2 point) const;
    // The colliders that touch or overlap this one (any layer; triggers as the world's
    // queriesHitTriggers says), without duplicates; returns their number. Clears `results` first.
    int Overlap(std::vector<Collider2D*>& results) const { return Overlap(ContactFilter2D{}, results); }
    // The same, counting only what the filter lets through.
    int Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Validate() const override;

    static void Describe(Schema<Collider2D>& s);

protected:
    // How a collider-local point lands in the frame of the Box2D body carrying it.
    struct ShapeFrame {
        float c = 1, s = 0, tx = 0, ty = 0;  // rigid part
        Vector2 scale{1, 1};
        Vector2 Map(Vector2 local) const;
        float MapRadius(float r) const;
        bool SameAs(const ShapeFrame& o) const;
    };

    // Subclasses: the shape(s) for the given frame, through AddShape.
    virtual void BuildShapes(const ShapeFrame& frame) = 0;
    // Subclasses: the outline points in collider-local space (offset applied) and a
    // rounding radius around them (a circle is its centre plus its radius).
    virtual void Outline(std::vector<Vector2>& points, float& radius) const = 0;
    // Subclasses: throws FieldError for bad geometry.
    virtual void ValidateShape() const = 0;
    // Subclasses whose shapes were built for which way is up (UpInShapeSpace): they are
    // built again when the object turns or gravity changes.
    virtual bool ShapesFaceUp() const { return false; }

    void AddShape(const b2Shape& shape);
    // The direction against gravity in the space the shapes are built in, unit length;
    // zero when there is none to speak of: no gravity, or a collider that moves with a
    // body (it may turn any way up).
    Vector2 UpInShapeSpace() const;
    // A convex polygon of up to 8 corners given in collider-local space. A part
    // too thin for Box2D is left out (and reported once).
    void AddPolygon(const ShapeFrame& frame, const std::vector<Vector2>& corners);
    // Re-makes the shapes after a geometry setting changed.
    void Rebuild();

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld2D;

    void Attach(const Rigidbody2D* exclude = nullptr);
    void Detach();
    void DestroyFixtures();
    void CreateFixtures();
    Rigidbody2D* FindBody(const Rigidbody2D* exclude) const;
    ShapeFrame CurrentFrame() const;
    // Called by the body before each step: a collider moved against its body is rebuilt,
    // one moved under another body (or out from under its own) changes body.
    void CheckRelativePose();
    bool Rehomed();
    void RecordPose();
    // A static collider moved by game code moves its own body.
    void SyncStaticPose();

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    std::vector<b2Fixture*> fixtures_;
    b2Body* host_ = nullptr;         // the Box2D body carrying the fixtures
    Rigidbody2D* body_ = nullptr;    // when attached to a Rigidbody2D
    b2Body* ownStatic_ = nullptr;    // when static
    ShapeFrame frame_;
    unsigned long long seenVersion_ = 0;
    bool reportedThin_ = false;
    // The last world box asked for, with the outline and pose version it was made from
    // (game code asks for a piece's box every step, and a piece at rest does not move).
    struct KeptBounds {
        bool made = false;
        unsigned long long pose = 0;
        std::vector<Vector2> outline;
        float radius = 0;
        Bounds bounds;
    };
    mutable KeptBounds keptBounds_;
};
