/*
 * Compares the state of the game before and after each frame and puts the first broken rule into
 * words. BeforeFrame notes the clock and AfterFrame runs the clock, lock and placement checks in
 * that order, skipping the rest once one has failed, so the two must be called in pairs around
 * every frame. Counters of consecutive bad frames and a record per construction piece carry over
 * from frame to frame, which is how a passing state is told from a lasting one.
 */
#include "runhooks/MonkeyWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cameras/CameraController.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "level/GameHudController.h"
#include "level/GameManager.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "vehicle/CarInput.h"

namespace {
bool Showing(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// All the position bits must be set; a body held by only some of them does not count as frozen.
bool Frozen(const Rigidbody2D& body) {
    const int c = static_cast<int>(body.constraints());
    const int position = static_cast<int>(RigidbodyConstraints2D::FreezePosition);
    return (c & position) == position;
}

// Looks at the direct children of the zone only. Each piece returned has a body, which lets the
// checks use _rb without testing it again.
std::vector<DragableItem*> ZonePieces(const GameManager& level) {
    std::vector<DragableItem*> out;
    if (!level.ZonaConstrucciones) return out;
    for (Transform* child : level.ZonaConstrucciones->transform()->children()) {
        DragableItem* piece = child->gameObject()->GetComponent<DragableItem>();
        if (piece && piece->enabled() && piece->_rb && child->gameObject()->activeInHierarchy()) out.push_back(piece);
    }
    return out;
}

// Something on the screen would set a stopped clock going again.
bool SomethingResumes() {
    // The ad is tested before the level, because it can be open without one. With neither, nothing
    // on the screen excuses a stopped clock.
    if (AdPlaceholder::IsAnyOpen()) return true;
    const GameManager* level = GameManager::Instance.get();
    if (!level) return false;
    if (level->carInput && Showing(level->carInput->PauseMenu)) return true;
    const GameHudController* hud = level->_gameHudController.get();
    return hud && (Showing(hud->pauseHud) || Showing(hud->hintZona) || Showing(hud->hintAsk));
}

bool APieceIsHeld(const GameManager& level, const std::vector<DragableItem*>& pieces) {
    // A pressed pointer counts as holding even when it touches no piece, which errs on the side of
    // not reporting a lock.
    if (Input::GetMouseButton(0)) return true;
    for (const DragableItem* p : pieces) {
        if (p->Drag || p->positionate) return true;
    }
    if (const CameraControllerTrack* track = level.cameraControllerTrack.get()) {
        if (track->touchedObject || track->rotating) return true;
    }
    const CameraController* free = GameObject::FindObjectOfType<CameraController>();
    return free && free->touchedObject;
}

// The pattern must take its values as doubles, four at most. A result longer than 255 characters
// is cut short.
std::string Format(const char* pattern, double a, double b, double c, double d) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b, c, d);
    return buf;
}
}  // namespace

void MonkeyWatch::BeforeFrame() {
    scaleBefore_ = Time::timeScale();
    heldBefore_ = Time::clockHeld();
    timeBefore_ = Time::timeAsDouble();
}

std::string MonkeyWatch::AfterFrame() {
    std::string broke = CheckClock();
    const GameManager* level = GameManager::Instance.get();
    if (broke.empty() && level) broke = CheckLocks(*level);
    if (broke.empty() && level) broke = CheckPlacements(*level);
    return broke;
}

std::string MonkeyWatch::CheckClock() {
    // An ad in front holds the clock, for the frames it was up at their start.
    const bool held = heldBefore_ || Time::clockHeld();
    // Both ends of the frame must have the scale at 1, so a frame in which the game pauses or
    // resumes is not judged. The comparison also catches a clock that went backwards.
    if (!held && scaleBefore_ == 1 && Time::timeScale() == 1 && Time::timeAsDouble() <= timeBefore_) {
        return "the game clock stood still in a frame with the time scale at 1";
    }
    // Only an unbroken stretch counts: after 119 still frames, one frame with a hint showing
    // starts again from 0, while a 120th still frame is reported.
    stillFrames_ = Time::timeScale() == 0 && !SomethingResumes() ? stillFrames_ + 1 : 0;
    if (stillFrames_ >= kStillFrames) {
        return "the game clock has stood still for " + std::to_string(stillFrames_) +
               " frames with no pause screen, hint, question or ad showing that would start it again";
    }
    return {};
}

std::string MonkeyWatch::CheckLocks(const GameManager& level) {
    const std::vector<DragableItem*> pieces = ZonePieces(level);
    const bool inPlay = level.started && !level.gameEnded && Time::timeScale() == 1;
    // One overlapping piece excuses the whole level, the pedals and the other pieces included.
    const bool conflict = std::any_of(pieces.begin(), pieces.end(), [](const DragableItem* p) { return p->overlaping; });
    std::string what;
    if (inPlay && !conflict && !APieceIsHeld(level, pieces)) {
        if (level.carInput && level.carInput->locked) what = "the pedals are locked";
        for (const DragableItem* p : pieces) {
            // The first reason found is kept, so locked pedals are named ahead of a frozen piece.
            if (what.empty() && Frozen(*p->_rb)) what = "piece '" + p->gameObject()->name + "' is frozen";
        }
    }
    // The count runs on while any lock remains, even if its cause changes: 10 frames of locked
    // pedals followed by 20 of a frozen piece reach the limit, and the message names the latter.
    lockedFrames_ = what.empty() ? 0 : lockedFrames_ + 1;
    if (lockedFrames_ >= kLockedFrames) {
        return what + " with no piece held and none in conflict, for " + std::to_string(lockedFrames_) + " frames";
    }
    return {};
}

// Finds the record of a piece or adds a blank one, after dropping those whose piece is gone. The
// reference points into a vector that the next call may shrink or grow, so it must not be kept
// beyond that.
MonkeyWatch::Piece& MonkeyWatch::Track(DragableItem& item) {
    std::erase_if(pieces_, [](const Piece& p) { return !p.item; });
    for (Piece& p : pieces_) {
        if (p.item.get() == &item) return p;
    }
    pieces_.push_back({});
    pieces_.back().item = &item;
    return pieces_.back();
}

std::string MonkeyWatch::CheckPlacements(const GameManager& level) {
    const double now = Time::timeAsDouble();
    GameObject* vehicle = level._player.get();
    // A new vehicle marks a restart and opens the grace time in which pieces may jump home. This
    // comes before the test for a started level, so a change made while the level is not started
    // is noted too.
    if (vehicle != vehicle_.get()) {
        vehicle_ = vehicle;
        vehicleSince_ = now;
    }
    if (!level.started) return {};
    const float referenceX = level.KeepOutPoint().x;
    const bool restartedLately = now - vehicleSince_ < kRestartTime;
    std::string broke;
    for (DragableItem* item : ZonePieces(level)) {
        Piece& p = Track(*item);
        const Vector2 position = item->_rb->position();
        // Let go within reach: a piece the vehicle came up to while it was held stopped where the
        // vehicle took it out of reach, and the camera let it go there.
        const bool letGo = p.held && !item->Drag && item->canMove && (position - p.heldFrom).magnitude() > kMoved;
        // Put somewhere at once and at rest (an undo), not carried there by its own speed (a fall).
        const bool putBack = p.seen && !p.held && !item->Drag && !restartedLately &&
                             (position - p.position).magnitude() > kTeleport && item->_rb->velocity().magnitude() < kAtRest;
        // During a hold the range is refreshed every frame but the starting point is set only
        // once, so the distance moved is measured over the whole hold, however slow the drag.
        if (item->Drag) {
            if (!p.held) p.heldFrom = position;
            p.range = item->AllowedRange();
        } else if (letGo || putBack) {
            // The frame of the release may still have dragged the piece under a turn that changed its reach.
            const std::pair<float, float> reach = item->AllowedRange();
            // A release gets the union of the last held range and the present one: [10, 20] and
            // [12, 23] allow [10, 23]. A piece put back has no hold behind it and is judged by the
            // present range alone.
            p.range = letGo ? std::pair{std::min(p.range.first, reach.first), std::max(p.range.second, reach.second)} : reach;
            const float x = position.x;
            // With the tolerance, [10, 23] accepts x from 9.7 to 23.3. Only the first offender is
            // described, but the loop goes on so that the other records stay current.
            if (broke.empty() && (x < p.range.first - kTolerance || x > p.range.second + kTolerance)) {
                broke = "piece '" + item->gameObject()->name + "' was " + (letGo ? "let go" : "put back") +
                        Format(" at x = %.2f, outside the range [%.2f, %.2f] it could be placed in (the vehicle at x = %.2f)",
                               x, p.range.first, p.range.second, referenceX);
            }
        }
        // Written last, because the tests above need the values of the previous frame.
        p.seen = true;
        p.held = item->Drag;
        p.position = position;
    }
    return broke;
}
