#pragma once
// A simpler draggable object for 3D physics: pressed with the primary pointer
// and dragged, it follows the pointer in the plane parallel to the screen at
// its own depth, moved by its 3D body once per physics step. There is no
// range, reach rule, overlap check or look. EnablePlay stops the dragging;
// ResetPositionAndRotation allows it again.
//
// A press counts when the main camera's ray through the pointer meets this
// object's collider before any other; dragging starts in the frames after
// that press while the pointer stays down, and the release ends it.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Collider;
class Rigidbody;
template <class T>
class Schema;

class DraggableItem3D : public Component {
public:
    static inline int id = 0;  // number of such objects that have started

private:
    bool inGame = false;  // dragging is disabled

public:
    Ref<GameObject> inGameParent;  // the object tagged "ZonaConst", found at start
    Vector3 inGameSize;            // kept for content

private:
    Vector3 levelStartingPosition;  // kept for content
    Vector3 lastHitPostition;       // kept for content
    Ref<GameObject> positionToAppear;  // the object tagged "DollyTarget", found at start
    Ref<Collider> _col;
    Ref<Rigidbody> _rb;

public:
    std::vector<Vector3> rotationEulerAngles{Vector3{}, Vector3{}};  // kept for content

private:
    bool Drag = false;        // the pointer drags the object
    bool firstClick = true;   // kept for content
    bool positionate = false;  // kept for content

public:
    int layerPositionantePlane = 0;  // kept for content

private:
    bool reset = false;  // set by ResetPositionAndRotation; kept for content

public:
    bool dragging() const { return Drag; }

    void ResetPositionAndRotation();
    void EnablePlay();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(Schema<DraggableItem3D>& s);

private:
    void OnMouseDrag();
    void OnMouseUp();
    bool PointerOnMe() const;

    bool pressed_ = false;  // the current press went down on this object
};
