#pragma once
// What must hold after every frame however the game is played, checked by
// the monkey run:
//
//   - the game clock moves in every frame that starts and ends with the time
//     scale at 1, and it never stands still for long with nothing on the
//     screen (a pause panel, a hint, an ad) that would set it going again;
//   - in a level in play, once no piece is held, turned or in conflict and the
//     pointer is up, the pedals are unlocked and no piece of the construction
//     zone stays frozen (a short grace lets the unlocking happen);
//   - a piece the player moved and let go, or one put back by an undo, lies
//     within the x range it could be dragged over at that moment: its stretch,
//     and its near edge at least 5 units ahead of the vehicle. It is checked
//     where the hold left it; what gravity, a tip or the vehicle does to it
//     afterwards is play (nothing holds a released piece in place, and a turn
//     of a long piece may reach into the keep-out). A hold that did not move
//     its piece (one out of reach) places nothing, nor does one ended by the
//     vehicle driving up to the held piece, and the pieces a restart puts back
//     at their start are not a placement.
//
// Units: frames, game seconds, world units.
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"

class DragableItem;
class GameManager;
class GameObject;

class MonkeyWatch {
public:
    // Notes the clock before the frame.
    void BeforeFrame();
    // After the frame: empty while everything holds, else what broke.
    std::string AfterFrame();

    static constexpr int kStillFrames = 120;     // a stopped clock with nothing showing, before it counts
    static constexpr int kLockedFrames = 30;     // locked with nothing held, before it counts
    static constexpr double kRestartTime = 0.5;  // game seconds after a restart in which pieces jump home
    static constexpr float kTolerance = 0.3f;    // world units
    static constexpr float kTeleport = 2;        // a piece that jumps this far in a frame, at rest, was put somewhere
    static constexpr float kAtRest = 1;          // units per second
    static constexpr float kMoved = 0.05f;       // a hold that moved its piece less placed nothing

private:
    struct Piece {
        Ref<DragableItem> item;
        bool seen = false;          // tracked for at least one frame
        bool held = false;          // Drag set in the last frame
        Vector2 position;           // body position after the last frame
        Vector2 heldFrom;           // body position when the hold began
        std::pair<float, float> range;  // the allowed x range while held, or when put back
    };

    std::string CheckClock();
    std::string CheckLocks(const GameManager& level);
    std::string CheckPlacements(const GameManager& level);
    Piece& Track(DragableItem& item);

    float scaleBefore_ = 1;
    bool heldBefore_ = false;  // the clock was held (an ad in front) as the frame began
    double timeBefore_ = 0;
    int stillFrames_ = 0;
    int lockedFrames_ = 0;
    std::vector<Piece> pieces_;
    Ref<GameObject> vehicle_;       // the live vehicle in the last frame
    double vehicleSince_ = 0;       // game time at which it became the live one
};
