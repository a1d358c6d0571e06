#include "construction/MoveHistory.h"

#include <algorithm>
#include <cmath>

#include "construction/DragableItem.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"

namespace {
constexpr float kSamePlace = 1e-3f;  // world units, and the matching share of a turn
}  // namespace

bool MoveHistory::Unmoved(const DragableItem& piece, const Move& m) {
    const Transform& t = *piece.transform();
    const Quaternion q = t.rotation();
    const float dot = q.x * m.rotation.x + q.y * m.rotation.y + q.z * m.rotation.z + q.w * m.rotation.w;
    return (t.position() - m.position).magnitude() < kSamePlace && std::fabs(dot) > 1 - kSamePlace * kSamePlace;
}

void MoveHistory::Describe(Schema<MoveHistory>& s) { s.Operation("Undo", &MoveHistory::UndoOperation); }

void MoveHistory::Awake() { Instance = this; }

void MoveHistory::Record(DragableItem& piece) {
    std::erase_if(moves_, [](const Move& m) { return !m.piece; });
    // The last hold of this piece moved nothing: its record already holds this pose.
    if (!moves_.empty() && moves_.back().piece.get() == &piece && Unmoved(piece, moves_.back())) return;
    if (moves_.size() >= kMaxMoves) moves_.erase(moves_.begin(), moves_.end() - (kMaxMoves - 1));
    moves_.push_back({&piece, piece.transform()->position(), piece.transform()->rotation()});
}

bool MoveHistory::Undo() {
    while (!moves_.empty()) {
        Move m = moves_.back();
        moves_.pop_back();
        DragableItem* piece = m.piece.get();
        if (!piece || Unmoved(*piece, m)) continue;  // a hold let go where it began moved nothing
        // The vehicle may have come on since: a piece out of reach stays, and one put back keeps
        // to the range a drag could take it to now (its stretch, 5 units clear of the vehicle).
        if (!piece->canMove) continue;
        Vector3 to = m.position;
        const auto [lo, hi] = piece->AllowedRange();
        to.x = std::clamp(to.x, lo, hi);
        piece->PlaceAt(to, m.rotation);
        return true;
    }
    return false;
}

void MoveHistory::Forget(const DragableItem& piece) {
    std::erase_if(moves_, [&](const Move& m) { return m.piece.get() == &piece || !m.piece; });
}
