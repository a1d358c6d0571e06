#pragma once
// One construction piece: a 2D body and collider lying along the track in
// the construction zone, picked with the pointer through a child collider
// tagged "DraggableItem". The cameras set `Drag` and `positionate`; the piece
// moves itself once per physics step:
//
//   - reach: it can be handled only while the nearest point of its box lies
//     more than 3 units ahead of the level's reference point
//     (GameManager::KeepOutPoint, the live tractor);
//   - drag: it follows the pointer point on the drag surface (3D colliders of
//     GameManager::layerMaskCol) with the grab offset it was taken with, its
//     near edge never closer than 5 units to the reference point (limit look,
//     GameManager::moveBack set), its x kept within its stretch: 4 units inside
//     the checkpoints behind and ahead of where it started (5 units inside the
//     start and end markers when there is none), the stretch winning when the
//     two disagree; while it touches ground it cannot be pushed lower;
//   - turn: a piece out of reach is not turned; a turned piece whose new box
//     reaches into the keep-out is moved along x, as a drag would hold it;
//   - overlap check: after a rotation, and for the whole of a hold, it looks
//     for colliders it crosses. Another piece, the ground or the vehicle count;
//     trigger zones and resting contact do not, nor a crossing that a shift of
//     0.15 units undoes, nor, for a turn of a piece at rest, one no deeper
//     than it lay in (pressed there by the vehicle). While crossed it shows the
//     conflict look, stays a trigger after a rotation, and keeps the level
//     locked; once free it turns solid and normal and frees the level;
//   - settling: after GameManager::UnclokAll its drag starts at 10000 and
//     falls by 600 a step to 0;
//   - restarts: from the start it goes back to its start pose; at a checkpoint
//     it stays where it is, unless the restarted tractor cannot reach it and its
//     start pose lies ahead of the tractor: then it goes back there too.
//
// Looks: normal (the "DefaultMat/DefaultMat" material tinted with `colornum`
// through "_Color", a copy of its own), conflict (`matRed`) and limit
// ("DefaultMat/YellowMat"). Units: world units, degrees, physics steps.
#include <memory>
#include <utility>
#include <vector>

#include "construction/DraggableItemStatus.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Collider2D;
class GameManager;
class Material;
class MeshRenderer;
class Rigidbody2D;
template <class T>
class Schema;

class DragableItem : public Component {
public:
    static inline int id = 0;  // number of pieces that have started
    // A dragged piece's near edge stays this far ahead of the reference (the
    // vehicle); the building view's keep-out band shows the same distance.
    static constexpr float kKeepOut = 5;

private:
    bool inGame = false;  // set by EnablePlay; kept for content

public:
    Ref<GameObject> hudParent;     // the supply slot the piece came from
    Ref<GameObject> inGameParent;  // the object tagged "ZonaConst", found at start
    Vector3 inGameScale;           // kept for content

private:
    Vector3 levelStartingPosition;  // world position at start
    Vector3 levelStartinRotation;   // world Euler angles at start, degrees

public:
    Vector3 HUDstartingPosition;                 // kept for content
    Vector3 HUDstartingOrthoPosition{0, 0, 20};  // kept for content

private:
    Vector3 lastHitPostition;          // body position after the last drag step (z = 0)
    Ref<GameObject> positionToAppear;  // the object tagged "DollyTarget", found at start

public:
    Ref<Collider2D> _col;  // the piece's own collider
    Ref<Rigidbody2D> _rb;  // the piece's own body
    std::vector<Vector3> rotationEulerAngles{Vector3{}, Vector3{}};  // kept for content
    Ref<GameObject> selectedHudPrefab;  // kept for content
    Ref<GameObject> selectedHud;        // kept for content
    bool isInHud = true;                // cleared when a hold begins

private:
    bool canPlay = true;  // set when a hold begins; CanPlay returns it

public:
    std::shared_ptr<Material> matRed;       // the conflict look
    std::shared_ptr<Material> matYellow;    // the limit look, "DefaultMat/YellowMat"
    std::shared_ptr<Material> matOriginal;  // the normal look, "DefaultMat/DefaultMat"
    Ref<MeshRenderer> meshTarget;           // the piece's picture: the first mesh renderer found
    bool locked = false;                    // kept for content
    bool Drag = false;                      // the pointer holds the piece (written by the cameras)

private:
    bool firstClick = true;  // kept for content

public:
    bool positionate = false;  // a hold has just begun; its first physics step clears it
    int layerInit = 0;         // kept for content
    int layerRest = 11;        // layer of a resting piece
    int layerMaskConst = 0;    // kept for content
    int layerConstruccion = 9;  // layer of a piece in the construction zone
    int layerGame = 10;         // kept for content
    bool canMove = true;        // the piece may be picked up and moved; recomputed every step

private:
    bool fromRot = false;  // a rotation awaits the end of its overlap check

public:
    Vector3 limit;                 // the point of the piece's box nearest to the reference point
    float maxDistanceToItem = 0;   // kept for content
    float distance = 5;            // horizontal distance from the piece's x to `limit`
    Color colornum{0, 0, 0, 0};    // the piece's colour, given by the colour order

private:
    int rot = 0;                      // kept for content
    Vector3 offset;                   // grab offset: body minus pointer point when the hold began
    float linearDragVel = 0;          // kept for content
    std::vector<Collider2D*> listCol;  // the per-step overlap query's results, reused
    int lastMat = 0;                  // 1 while the conflict look is shown, 0 after the normal one
    float maxCheckpointXPos = 0;      // largest x the piece may be dragged to
    float minChekcpointXPos = 0;      // smallest x the piece may be dragged to
    DraggableItemStatus status = DraggableItemStatus::Resting;  // kept for content
    bool reset = false;               // kept for content
    bool checkOverlap = false;        // the per-step overlap check is running

public:
    bool overlaping = false;  // the piece crosses another collider (conflict)

private:
    bool colSuelo = false;            // one of the crossed colliders is ground ("Suelo")
    bool decreaseLinearDrag_ = false;  // the settling drag is decaying

public:
    bool decreaseLinearDrag() const { return decreaseLinearDrag_; }

    void SetMatRed();
    void SetMatNormal();
    bool CheckOverlap();
    void RotatePieza(float angle);
    void EndRotation();
    void ResetPositionAndRotation();
    void ResetPositionAndRotationByPos(float posX);
    bool CanPlay() const { return canPlay; }
    void EnablePlay();
    void PasarAConstruccion();
    void PasarAJuego();
    void PasarARest();
    void ActivateLinearDrag();

    // The x range the piece's body can be dragged over now: its stretch, with
    // the keep-out before the reference point; lo == hi when it is pinned.
    std::pair<float, float> AllowedRange() const;
    // Puts the piece at a pose at rest and runs the overlap check as after a
    // rotation (used by undo).
    void PlaceAt(Vector3 position, Quaternion rotation);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Describe(Schema<DragableItem>& s);

private:
    Vector3 ReferencePoint() const;
    void ComputeReach();
    void KeepClearAfterTurn();
    void FindCheckpointRange();
    void RunOverlapCheck(GameManager& level);
    void BeginHold();
    void DragStep(GameManager& level);
    void Settle();
    int QueryConflicts(std::vector<Collider2D*>& results) const;
    bool ShiftFrees(float by);
    bool FindConflicts(std::vector<Collider2D*>& results);
    void RememberRestingDepth();
    void StartCheck();
    Vector3 PointerPoint(int layerMask) const;

    std::shared_ptr<Material> tinted_;      // this piece's own copy of matOriginal
    std::shared_ptr<Material> tintedFrom_;  // the material that copy was made from
    float skin_ = 0.15f;  // a crossing a shift this long undoes is contact; deeper for a turn at rest
};
