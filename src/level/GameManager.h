#pragma once
// The level controller: one per level scene, reached through Instance (the
// last one created takes the slot). It reads the current quest's cargo
// requirement and time limit, starts play 0.2 s after the scene starts, counts
// the current stretch's time down, locks and frees the pedals and the
// construction pieces around every drag, keeps inactive copies of the whole
// vehicle (at play start, named "CLON", and at the last checkpoint reached)
// and swaps one in for a restart, and opens the defeat or the victory screen.
//
// It decides nothing about failure itself: the vehicle reports one through
// NotifyBroke (breakType 0 crash, 1 time up, 2 cargo lost), the goal asks for
// the win through Victoria, a checkpoint for a copy through
// CreateCheckpointClone. Times are game seconds; the delayed calls
// ("PlayGame", "ResetByPos", "ResetPiezas", "OpenVictoria") stand still while
// the game is paused.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class AudioSource;
class CameraControllerTrack;
class CarController;
class CarInput;
class DefeatController;
class DragableItem;
class GameHudController;
class Transform;
template <class T>
class Schema;

class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;  // the level controller of the loaded level

    Ref<GameObject> ZonaConstrucciones;   // the construction zone; its direct children are the pieces
    Ref<CarController> carController;     // the vehicle now in play; replaced at every restart
    Ref<CameraControllerTrack> cameraControllerTrack;  // the level camera
    Ref<Transform> startPoint;            // start marker; after a restart the tractor itself
    Ref<Transform> endPoint;              // end marker
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // free construction camera limits (y only is read)
    int layerMaskCol = 0;                 // what a tap on the vehicle hits
    int layerObjetos = 0;                 // what a tap on a piece hits
    int layerUI = 0;                      // what a tap on the on-screen controls hits
    int layerConst = 0;                   // what counts as ground for the wheels
    std::vector<Color> pieceColors;       // piece colours, shuffled at creation
    Ref<GameObject> HUDobjeto;            // the small panel beside the selected piece
    Ref<GameObject> _HUD;                 // the level HUD's root
    Ref<GameObject> lastTouchedObject;    // the piece last picked up; the rotations act on it
    int rotValue = 90;                    // kept for content
    Ref<CarInput> carInput;               // the pedal input
    bool tryLoadHint = false;             // the HUD must look the hint picture up again
    Ref<GameHudController> _gameHudController;  // the level HUD, found at creation
    Ref<GameObject> victoryMenu;          // the victory screen, inactive until the win
    Ref<GameObject> failHud;              // the defeat screen, inactive until a failure
    Ref<GameObject> _checkpointList;      // parent of the checkpoints, in track order
    Ref<GameObject> _player;              // the live vehicle root
    Ref<GameObject> checkpointClone;      // inactive copy of the vehicle at the last checkpoint
    Ref<GameObject> initialClone;         // inactive copy of the vehicle at play start, "CLON"
    int checkPointnum = 0;                // checkpoints reached since play or the last restart from the start

private:
    int checkpointCargo = 0;              // cargo count at the last checkpoint

public:
    int startingCargamento = 7;           // kept for content
    Ref<GameObject> cargamentoInst;       // the level's cargo template; its children are the full cargo
    Ref<Transform> cargamento;            // the live vehicle's cargo container

private:
    bool canLose = false;                 // a failure report is accepted

public:
    bool started = false;                 // play has begun

private:
    bool canWin = false;                  // a win is accepted

public:
    bool hasTime = false;                 // the level has a time limit
    double startTime = 0;                 // game time at which the current stretch began
    float time = 0;                       // seconds left in the current stretch
    int CargamentType = 0;                // cargo type of the level
    int requiredCargament = 8;            // cargo items that must stay aboard
    float timeToBeat = 0;                 // seconds for each stretch; the quest's limit when it has one
    int endCargament = 0;                 // cargo count when the goal was reached
    Ref<GameObject> particulasInst;       // kept for content
    Ref<GameObject> humoObjeto;           // the smoke-puff template "Particles/HumoObjeto"
    Ref<AudioSource> ass;                 // the looping ambience
    bool moveBack = false;                // the dragged piece is held at the keep-out before the tractor
    bool backUp = false;                  // the pressed piece lies out of the tractor's reach: back the tractor up

private:
    Ref<AudioSource> victoryMus;          // the victory music
    bool soundPocotiempo = false;         // the low-time warning has sounded in this stretch
    bool fromCheck = false;               // the restart from the start came from the checkpoint restart

public:
    bool gameEnded = false;               // the level is won

    // Where the pieces keep their distance from: the live tractor from the first frame on
    // (the start marker only in a level without a vehicle). The reach rule, the keep-out,
    // undo and the placement checks all measure from here, so a piece can neither be
    // dropped into the tractor's nose before the first restart nor be left behind it after.
    Vector3 KeepOutPoint() const;

    // Whether a failure report or a win would be accepted now.
    bool CanLose() const { return canLose; }
    bool CanWin() const { return canWin; }

    void PlayGame();
    void ResetGame();
    void LockAll();
    void UnclokAll();
    void LockPedaks();
    void UnlockPedals();
    float StartRotating();
    void Rotating(float f);
    void EndRotating();
    void CleanUp();
    // A failure: the defeat screen with the defeat music, the HUD hidden, the motors
    // stopped. A scene with no defeat screen keeps its music.
    void NotifyBroke(float time, int breakType);
    static float Clamp0360(float eulerAngles);
    bool CreateCheckpointClone();
    void CreateInitialCheckPoint();
    void ResetToCheckpoint();
    void ResetToInitialPoint();
    void ResetPiezas();
    void ResetByPos();
    bool Victoria();
    void FreezeAll();
    void OpenVictoria();
    void ReloadLevel();
    void ReturnMenuPrincipal();
    void RealRewardUser();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(Schema<GameManager>& s);

private:
    // Bindings take operations that return nothing.
    void StartRotatingOperation() { StartRotating(); }
    void CreateCheckpointCloneOperation() { CreateCheckpointClone(); }
    void VictoriaOperation() { Victoria(); }

    enum class Restart { Checkpoint, Initial };
    void SwapIn(Ref<GameObject>& copy, Restart kind);
    void ResetCheckpoints();
    // The defeat screen's controller, or null.
    DefeatController* Defeat() const;
    void StartAmbienceIfGone();
    bool AnyPieceOverlaps() const;
    std::vector<GameObject*> Pieces() const;
    std::vector<DragableItem*> PieceItems() const;
};
