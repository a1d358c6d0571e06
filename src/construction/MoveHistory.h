#pragma once
// Undo for the construction: every move of a piece (a hold from pick-up to
// release, a turn of the wheel, a key turn) first records where the piece was.
// Undo takes the newest record whose piece still exists and can still be
// handled (not out of reach of the vehicle) and puts that piece back there, at
// rest, running its overlap check as after a rotation, so a piece put back
// into another stays in conflict until moved. Where the vehicle has come on
// since, the piece goes no nearer to it than a drag could take it now. One record per
// move, back at most kMaxMoves moves (the oldest are forgotten, so hours of
// building never pile up records); a hold that starts where the newest record
// already holds the piece, and the records of pieces gone, take no room. A
// restart from the start (the pieces' ResetPositionAndRotation) forgets the
// records.
//
// One per scene, on the construction zone; the last one woken is the one in use.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class DragableItem;
template <class T>
class Schema;

class MoveHistory : public Component {
public:
    static inline Ref<MoveHistory> Instance;
    static constexpr int kMaxMoves = 100;

    // Before a piece moves: its pose now.
    void Record(DragableItem& piece);
    // Puts the last moved piece back; false when there is nothing to undo.
    bool Undo();
    void Forget(const DragableItem& piece);
    int count() const { return static_cast<int>(moves_.size()); }

    void Awake() override;
    static void Describe(Schema<MoveHistory>& s);

private:
    // Undo as a bound operation (a button, a replay), returning nothing.
    void UndoOperation() { Undo(); }

    struct Move {
        Ref<DragableItem> piece;
        Vector3 position;
        Quaternion rotation;
    };
    static bool Unmoved(const DragableItem& piece, const Move& m);

    std::vector<Move> moves_;
};
