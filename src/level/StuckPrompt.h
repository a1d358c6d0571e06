#pragma once
// Draws the player to the restart buttons when the vehicle is wedged: a tractor
// nose-down in a gap is no failure, so nothing else would end or help the run.
// While the driving view is up and the player holds a pedal, or waits with the
// tractor tilted out of any resting pose, the vehicle must make headway: move
// `headway` units from where it last stood. After `stuckSeconds` game seconds
// without, the HUD's restart button pulses and `line` ("Stuck? ...") shows,
// until the vehicle moves on, the building view opens, the run ends or a restart
// swaps a new vehicle in. Nothing is reported to the level: the failure kinds
// stay the crash, the time and the cargo. Times are game seconds (a pause
// stops the count), lengths world units.
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class CarController;
class GameManager;
class Transform;
template <class T>
class Schema;

class StuckPrompt : public Component {
public:
    Ref<Transform> restartButton;  // the HUD's restart button, pulsed while the prompt shows
    Ref<GameObject> line;          // the short line pointing at it, shown with the pulse
    float stuckSeconds = 4;        // seconds without headway before the prompt
    float headway = 0.5f;          // how far the vehicle must move to count as getting on
    float restingTilt = 20;        // degrees: tilted further, a waiting tractor is not at rest
    float pulseScale = 0.12f;      // the button grows and shrinks by this share
    float pulseRate = 1.5f;        // pulses per second

    // Whether the prompt shows now.
    bool showing() const { return showing_; }

    void Update() override;
    void OnDisable() override;

    static void Describe(Schema<StuckPrompt>& s);

private:
    bool Watching(const GameManager& level, const CarController& car) const;
    void Show(bool on);
    void Pulse();

    Ref<CarController> car_;  // the vehicle being watched; a restart brings another
    Vector3 anchor_;          // where the vehicle last stood
    double since_ = 0;        // game time since which it has stood there
    bool showing_ = false;
};
