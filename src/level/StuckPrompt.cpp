/*
 * Measures how long the vehicle has stayed within headway of an anchor point while it is expected
 * to move, and raises the restart prompt when that lasts too long. Update does the measuring,
 * Watching says whether the time counts, and Show and Pulse drive the display. The anchor and its
 * start time are always renewed together.
 */
#include "level/StuckPrompt.h"

#include <cmath>

#include "cameras/CameraControllerTrack.h"
#include "level/GameManager.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"

void StuckPrompt::Describe(Schema<StuckPrompt>& s) {
    s.Field("restartButton", &StuckPrompt::restartButton);
    s.Field("line", &StuckPrompt::line);
    s.Field("stuckSeconds", &StuckPrompt::stuckSeconds);
    s.Field("headway", &StuckPrompt::headway);
    s.Field("restingTilt", &StuckPrompt::restingTilt);
    s.Field("pulseScale", &StuckPrompt::pulseScale);
    s.Field("pulseRate", &StuckPrompt::pulseRate);
    s.Field("showing", &StuckPrompt::showing_);
}

// At the default restingTilt, a waiting tractor at 20 degrees is not watched but one at 25 is.
bool StuckPrompt::Watching(const GameManager& level, const CarController& car) const {
    if (!level.started || level.gameEnded || !level.CanLose() || car.notifyBroke) return false;
    const CameraControllerTrack* camera = level.cameraControllerTrack.get();
    if (camera && !camera->inGame) return false;
    return car.HoriTemp != 0 || std::fabs(car.Tilt()) > restingTilt;
}

void StuckPrompt::Update() {
    GameManager* level = GameManager::Instance.get();
    CarController* car = level ? level->carController.get() : nullptr;
    const double now = Time::timeAsDouble();
    if (!car) {
        Show(false);
        return;
    }
    const Vector3 at = car->transform()->position();
    const bool moved = car != car_.get() || (at - anchor_).magnitude() > headway;
    // Unwatched frames renew the anchor too, so the count starts from the last of them, not from
    // when the vehicle stopped.
    if (moved || !Watching(*level, *car)) {
        car_ = car;
        anchor_ = at;
        since_ = now;
        Show(false);
        return;
    }
    Show(now - since_ >= stuckSeconds);
    if (showing_) Pulse();
}

void StuckPrompt::OnDisable() { Show(false); }

void StuckPrompt::Show(bool on) {
    // Update calls this every frame; only a change goes further.
    if (on == showing_) return;
    showing_ = on;
    if (line) line->SetActive(on);
    if (!on && restartButton) restartButton->SetLocalScale(Vector3::one());
}

void StuckPrompt::Pulse() {
    if (!restartButton) return;
    constexpr float kTau = 6.2831853f;
    // The sine is shifted to 0..2 and halved, so the scale runs from 1 to 1 + pulseScale, by
    // default 1 to 1.12, never below normal size.
    const float s = 1 + pulseScale * 0.5f * (1 + std::sin(kTau * pulseRate * static_cast<float>(Time::timeAsDouble() - since_)));
    restartButton->SetLocalScale({s, s, 1});
}
