#pragma once
// Plays an AnimatorController on its object: named triggers and bools move it
// between states, each state's clip animates the object and the objects below
// it, and the clip's events call operations by name on the animator's own
// object (every component there that has the operation), so a closing clip
// that ends with a "Disable" event hides its panel.
//
// Animators advance after the frame's Update and routines (in LateUpdate), on
// the scaled game clock unless unscaledTime is set (a pause menu must animate
// while the game stands still). Enabling the animator (showing its object)
// starts it over: default state, parameters at their defaults. A trigger stays
// set until a transition uses it.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/animation/AnimatorController.h"

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool unscaledTime = false;
    float speed = 1;

    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state now, whatever the transitions say.
    void Play(std::string state);

    // The playing state's name (empty when there is no controller or it is not running).
    std::string currentState() const;
    // Seconds the playing state has run (scaled by the speeds).
    float stateTime() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void LateUpdate() override;
    static void Describe(Schema<Animator>& s);

private:
    int Parameter(const std::string& name, AnimatorController::ParameterType type) const;
    void Enter(int state);
    bool TryTransitions();
    bool Holds(const AnimatorController::Transition& t) const;
    // False once an event or a curve has stopped this animator.
    bool Advance(float dt);
    bool FireEvents(const AnimationClip& clip, double from, double to);
    bool Running() const;

    int state_ = -1;
    double time_ = 0;
    bool fresh_ = false;  // entered and not yet advanced: events at time 0 are due
    std::vector<bool> values_;  // per parameter: bool value or trigger set
};
