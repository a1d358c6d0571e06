#pragma once
// The level camera: sits on the rendering camera's object and decides which of
// its two virtual cameras is live. The driving view (_vmGame) follows the
// vehicle; the building view (_vmFree) is moved here. In the building view the
// primary pointer picks up, drags and lets go of pieces (scrolling sideways
// near the screen edges) or, pressed on empty space, pans the view along the
// level, 20 units above the ground the probe finds on "LayerRest". A tap on
// the track while no pedal is pressed switches to the building view; a press
// on the pedals ("GasBrake") switches back. The piece HUD stays beside the
// last touched piece, moved the least way that keeps its wheel on the screen
// and clear of the level's HUD, and hides after 1.5 s without piece activity.
//
// The building view comes nearer than the scene places it, at the scene's
// angle, until the shortest piece of the level spans a finger (BuildingFrame);
// a pan moves it by the width of track it shows per screen width of pointer
// travel (panSpeed follows that width), so the track stays under the finger.
// Its height follows the highest ground the probe finds at the view and a
// quarter of the view's width to either side, so a gap under the view never
// drops it. It opens where the driving view was, and a pressed pedal (the
// on-screen one or a key) leaves it; the pedals are dimmed while it shows.
// There, each piece's pick box is as wide as a finger at least, on both sides,
// so a thin plank can be taken by a press just beside it; its 2D body (the
// physics) stays as it is, and where widened boxes overlap a press on a
// piece's body takes that piece (CameraTools::PieceHit).
//
// The free view's x stays within [startPoint.x - cameraOffsetLimitXLeft,
// endPoint.x + cameraOffsetLimitXRight]. Pointer positions are pixels,
// viewport values 0..1, times game seconds. Once GameManager::gameEnded is
// set nothing here runs any more.
#include <vector>

#include "cameras/MoveTriggers.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class BoxCollider;
class Camera;
class DragableItem;
class GameManager;
class PointerRay;
class Transform;
class VirtualCamera;
template <class T>
class Schema;

class CameraControllerTrack : public Component {
public:
    Ref<GameObject> targetObject;  // reference object for the dolly-zoom set-up
    Ref<Camera> targetCamera;      // whose field of view feeds FrustumHeightAtDistance

private:
    float initHeightAtDist = 0;  // frustum height recorded by StartDZ

public:
    bool dzEnabled = false;              // dolly zoom requested (never applied by this camera)
    Ref<GameObject> constructionModeHUD;  // building-mode HUD
    Ref<GameObject> playMode;            // play-mode HUD
    Ref<GameObject> itemContainer;       // parent of the supply slots
    Ref<GameObject> deleteItem;          // the delete button, hidden by DeleteAllItems
    bool soloUnaPos = true;              // StartDZ leaves dzEnabled false
    Ref<GameObject> touchedObject;       // the piece held by the pointer
    Ref<GameObject> zonaConstrucciones;  // parent of the pieces in the construction zone
    bool bDragging = false;              // a pan of the free view is in progress

private:
    Vector3 oldPos;     // this object's position when the pan began
    Vector3 panOrigin;  // the pointer in viewport units when the pan began
    Vector2 pieceHudShift;  // pixels the piece HUD stands off its piece, kept through a turn

public:
    float panSpeed = 10;          // world units per screen width of pointer travel (the track's width in view)
    Ref<VirtualCamera> _vmGame;   // the driving view
    Ref<VirtualCamera> _vmFree;   // the building view

private:
    Vector3 rayCastLimitadorStartingPos{0.12f, 22.22f, 34.12f};  // the probe origin's local position

public:
    Ref<Transform> rayCastLimitador;  // origin of the ground probe, moving with the view
    float maxDistanceY = 5;           // height of the free view above the ground; 20 from start

private:
    Vector3 smoothSpeedRay;  // smoothing state of the pan

public:
    int rayCastLimiterLayer = 0;         // the ground probe's layers: "LayerRest"
    float cameraOffsetLimitXLeft = 0;    // how far left of the start point the free view may go
    float cameraOffsetLimitXRight = 10;  // how far right of the end point
    bool rotating = false;               // the selected piece is being rotated (set by GameManager)

private:
    Vector3 velocity;  // smoothing state of the edge scroll

public:
    bool inGame = false;     // true: driving view; false: building view
    bool gameEnded = false;  // setting: stops the per-frame logic after the piece-HUD timer

private:
    float disableHudTime = 1.5f;  // seconds without piece activity before the piece HUD hides

public:
    double startTimeHudDisable = 0;  // game time of the last piece activity
    float lastPosCameraPosY() const { return lastPosCameraPosY_; }
    bool tranistionTo2D = false;  // set by ChangeTo2D; nothing reads it here
    bool tranistionTo3D = false;  // set by ChangeTo3D; nothing reads it here
    MoveTriggers moveTriggers;

    void ResetCamera();
    void ChangeTo2D();
    void ChangeTo3D();
    void DeleteAllItems();
    void MoveCameraTriggerUPClick() { moveTriggers.Set(MoveTriggers::Up); }
    void MoveCameraTriggerDOWNClick() { moveTriggers.Set(MoveTriggers::Down); }
    void MoveCameraTriggerLEFTClick() { moveTriggers.Set(MoveTriggers::Left); }
    void MoveCameraTriggerRIGHTXlick() { moveTriggers.Set(MoveTriggers::Right); }
    void StopMovingTrigger() { moveTriggers.Stop(); }
    float FrustumHeightAtDistance(float distance) const;
    float FOVForHeightAndDistance(float height, float distance) const;
    void StartDZ();
    void StopDZ() { dzEnabled = false; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(Schema<CameraControllerTrack>& s);

private:
    void DrivingView(GameManager& level, const Camera& camera, const PointerRay& ray);
    void OpenBuildingView(const Camera& camera);
    void OpenDrivingView();
    void Frame(const Camera& camera);
    void FitPicks(float finger);
    float TrackDepth() const;
    float FreeDepth() const;  // the building view's z, in front of the track
    void DimPedals(const GameManager& level) const;
    void BuildingView(GameManager& level, const Camera& camera, const PointerRay& ray);
    void Press(GameManager& level, const PointerRay& ray);
    void PanStep();
    void HoldPiece(GameManager& level, DragableItem& piece);
    void ReleasePiece(GameManager& level, DragableItem& piece);
    float ProbeHeight();
    float WithinXBounds(float x) const;
    void ShowPieceHud(GameManager& level, const DragableItem& piece);
    void PlacePieceHud(const GameManager& level, const Camera& camera, Vector2 at);

    float lastPosCameraPosY_ = 0;
    float shortestPiece_ = -1;  // of the level's pieces, measured on the first building frame
    float sceneDepth_ = 0;      // how far in front of the track the scene put the free view
    float nearness_ = 1;        // the share of the scene's distance the building view comes to
    struct Pick {
        Ref<BoxCollider> box;
        Vector3 authored;  // the size the piece came with
    };
    std::vector<Pick> picks_;  // the pieces' pick boxes, each seen once
};
