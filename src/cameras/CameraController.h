#pragma once
// The free construction camera, for a construction scene such as the
// sandbox: a simpler sibling of the level camera on the rendering camera's
// object. In construction mode the pointer picks up pieces (no reach check,
// no sound, no locking) or, pressed on empty space, pans the free view, its
// target kept within [startPoint.x + cameraOffsetLimitX,
// endPoint.x - cameraOffsetLimitX] (the end bound tested first) and
// [minY, maxY]. After a release the delete button appears beside the piece
// (to its right at its top edge, or to its left where the right would leave
// the screen), never on it; DeleteLastItem deletes that piece and gives it back
// to its supply slot. A piece that has fallen out of the world (through a gap,
// off an end) goes back to its slot the same way once it is below fallOutY.
// The keys W and S switch the HUD and the target camera's
// depth between play (its depth at start) and construction (maxPos); the
// first frame shows construction. A pedal key pressed while the construction
// HUD is up switches to play as ChangeTo3D does, so the keys drive as in a
// level; going back to building while a key is still held stays there. The
// driving view follows the level controller's vehicle, also the copy a
// restart puts in its place. With the dolly zoom on, the target
// camera's field of view keeps the frustum height at targetObject that it
// had at start.
#include "cameras/MoveTriggers.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Camera;
class DragableItem;
class PointerRay;
class VirtualCamera;
template <class T>
class Schema;

class CameraController : public Component {
public:
    Ref<GameObject> targetObject;  // the object the dolly zoom keeps framed
    Ref<Camera> targetCamera;      // field of view set by the dolly zoom, depth moved by the modes

private:
    float initHeightAtDist = 0;  // frustum height recorded by StartDZ

public:
    bool dzEnabled = false;  // dolly zoom active

private:
    float minPos = -30;           // the target camera's depth in play mode: its z at start
    float maxPos = -30;           // its depth in construction mode
    bool tranistionTo2D = true;   // switch to construction mode at the next frame
    bool tranistionTo3D = false;  // switch to play mode at the next frame

public:
    Ref<GameObject> constructionModeHUD;  // shown in construction mode
    Ref<GameObject> playMode;            // shown in play mode
    Ref<GameObject> itemContainer;       // parent of the supply slots
    Ref<GameObject> deleteItem;          // the delete button, shown beside a released piece
    bool soloUnaPos = true;              // StartDZ leaves the dolly zoom off
    Ref<GameObject> touchedObject;       // the piece held by the pointer
    Ref<GameObject> lastTouchedObject;   // the piece picked up last; DeleteLastItem deletes it
    Ref<GameObject> zonaConstrucciones;  // parent of the pieces in the construction zone
    bool bDragging = false;              // a pan is in progress

private:
    Vector3 oldPos;     // this object's position when the pan began
    Vector3 panOrigin;  // the pointer in viewport units when the pan began

public:
    float panSpeed = 10;         // world units per screen width of pointer travel
    Ref<VirtualCamera> _vmGame;  // enabled in play, disabled in construction
    Ref<VirtualCamera> _vmFree;  // moved by the pan

private:
    Vector3 smoothSpeedRay;  // smoothing state of the pan

public:
    float cameraOffsetLimitX = 0;  // inset of the pan's x range from the start and end points
    float maxY = 0;                // highest y of the pan target
    float minY = 0;                // lowest y of the pan target
    Vector3 lastMousePos;          // the pointer (pixels) the last frame it was handled held
    bool inGame = false;           // play (true) or construction (false)
    float fallOutY = -100;         // below this height a piece has fallen out of the world, and of every view
    MoveTriggers moveTriggers;

    float FrustumHeightAtDistance(float distance) const;
    float FOVForHeightAndDistance(float height, float distance) const;
    void StartDZ();
    void StopDZ() { dzEnabled = false; }
    void ChangeTo2D();
    void ChangeTo3D();
    void MoveCameraTriggerUPClick() { moveTriggers.Set(MoveTriggers::Up); }
    void MoveCameraTriggerDOWNClick() { moveTriggers.Set(MoveTriggers::Down); }
    void MoveCameraTriggerLEFTClick() { moveTriggers.Set(MoveTriggers::Left); }
    void MoveCameraTriggerRIGHTXlick() { moveTriggers.Set(MoveTriggers::Right); }
    void StopMovingTrigger() { moveTriggers.Stop(); }
    void DeleteAllItems();
    void DeleteLastItem();

    void Start() override;
    void Update() override;

    static void Describe(Schema<CameraController>& s);

private:
    // False when the press belongs to the delete button and the frame stops.
    bool HandlePointer(const Camera& camera, const PointerRay& ray);
    bool Press(const Camera& camera, const PointerRay& ray);
    void Pan(const Camera& camera);
    void Release(const Camera& camera);
    void ShowDeleteButtonBeside(const Camera& camera, const DragableItem& piece);
    // Gives the piece back to its supply slot and destroys it.
    void GiveBack(GameObject* pieceObject);
    void GiveBackFallenPieces();
    void FollowTheLiveVehicle();
    float Distance() const;
};
