/*
 * Runs a controller's state machine once per LateUpdate: it takes at most one transition, moves
 * the state's clock forward, samples the clip onto the object and then calls the operations of
 * events passed since the last frame. The controller is shared and read-only, while the current
 * state, its clock and the parameter values live here. OnEnable must fill those values before
 * setters or transitions can use them. Curves and events can run code that disables or destroys
 * the animator, so those steps check for that before touching members again.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/schema/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"

namespace {
// A looping clip shorter than a frame still fires each event a bounded number of times.
constexpr int kMaxEventsPerFrame = 64;
}  // namespace

void Animator::Describe(Schema<Animator>& s) {
    s.Field("controller", &Animator::controller);
    s.Field("unscaledTime", &Animator::unscaledTime);
    s.Field("speed", &Animator::speed);
    s.Operation("SetTrigger", &Animator::SetTrigger);
    s.Operation("ResetTrigger", &Animator::ResetTrigger);
    s.Operation("Play", &Animator::Play);
}

// The setters and GetBool go through this lookup. A -1 makes a setter do nothing and GetBool
// return false; a missing controller gives -1 silently, while a wrong name or type also logs a
// warning.
int Animator::Parameter(const std::string& name, AnimatorController::ParameterType type) const {
    if (!controller) return -1;
    const int index = controller->FindParameter(name);
    if (index < 0 || controller->parameters[index].type != type) {
        Log::Warning("the animator of '" + ObjectPath(gameObject()) + "' has no " +
                     (type == AnimatorController::ParameterType::Trigger ? "trigger" : "bool") + " '" + name + "'");
        return -1;
    }
    // Parameters live while the animator runs; a hidden one starts over when shown.
    return static_cast<size_t>(index) < values_.size() ? index : -1;
}

void Animator::SetTrigger(std::string name) {
    if (int p = Parameter(name, AnimatorController::ParameterType::Trigger); p >= 0) values_[p] = true;
}

void Animator::ResetTrigger(std::string name) {
    if (int p = Parameter(name, AnimatorController::ParameterType::Trigger); p >= 0) values_[p] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int p = Parameter(name, AnimatorController::ParameterType::Bool); p >= 0) values_[p] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int p = Parameter(name, AnimatorController::ParameterType::Bool);
    return p >= 0 && values_[p];
}

void Animator::Play(std::string state) {
    const int index = controller ? controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("the animator of '" + ObjectPath(gameObject()) + "' has no state '" + state + "'");
        return;
    }
    // Playing the current state again restarts its clip from 0. Parameter values and set triggers
    // are left alone.
    Enter(index);
}

std::string Animator::currentState() const {
    return controller && state_ >= 0 ? controller->states[state_].name : std::string();
}

void Animator::OnEnable() {
    // The values are rebuilt in the controller's parameter order, since conditions index them by
    // parameter position. With no controller the state stays -1, which LateUpdate treats as
    // nothing to play.
    values_.clear();
    state_ = -1;
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
    Enter(controller->defaultState);
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
}

bool Animator::Running() const { return isActiveAndEnabled() && !IsDestroyPending(); }

void Animator::LateUpdate() {
    if (!controller || state_ < 0) return;
    const float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    // Transitions are judged on the time reached in the previous frame. A state entered here is
    // advanced by this frame's full step, so its first sample is already at dt times its speed.
    TryTransitions();
    Advance(dt);
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (t.exitTime) {
        // The clock is not wrapped for loops, so an exitTime can count rounds: with a 0.4 second
        // clip, 1 is met at 0.4 and 2 at 0.8. A clip of length 0 meets any exitTime at once.
        const float length = controller->states[state_].clip->length;
        if (length > 0 && time_ / length < *t.exitTime) return false;
    }
    for (const auto& c : t.conditions) {
        const bool value = values_[c.parameter];
        const bool trigger = controller->parameters[c.parameter].type == AnimatorController::ParameterType::Trigger;
        if (trigger ? !value : value != c.equals) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    // Transitions from any state are tested first, as the most urgent ones (closing).
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller->transitions) {
            const bool fromAny = t.from < 0;
            // The first pass takes "*" transitions that lead out of the current state; the second
            // takes those whose source is the current state. A "*" source is -1 and cannot match
            // there, but a state may still name itself as target.
            if (pass == 0 ? (!fromAny || t.to == state_) : t.from != state_) continue;
            if (!Holds(t)) continue;
            // Just the triggers tested by the fired transition are cleared; others stay set for a
            // later one.
            for (const auto& c : t.conditions) {
                if (controller->parameters[c.parameter].type == AnimatorController::ParameterType::Trigger) {
                    values_[c.parameter] = false;
                }
            }
            Enter(t.to);
            return true;
        }
    }
    return false;
}

bool Animator::Advance(float dt) {
    const auto& state = controller->states[state_];
    const std::shared_ptr<const AnimationClip> clip = state.clip;  // the controller may be swapped by an event
    // The event range excludes its start, so -1 lets an event at time 0 fire on the first advance.
    const double from = fresh_ ? -1.0 : time_;
    fresh_ = false;
    time_ += static_cast<double>(dt) * state.speed;
    const double length = clip->length;
    // At time 1.0 a looping 0.4 second clip is sampled at about 0.2, while a non-looping one holds
    // at 0.4.
    const double at = clip->loop && length > 0 ? std::fmod(time_, length) : std::min(time_, length);
    Ref<Animator> self(this);
    clip->Sample(*gameObject(), static_cast<float>(at));
    if (!self || !Running()) return false;
    return FireEvents(*clip, from, time_);
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    std::vector<std::pair<double, const AnimationClip::Event*>> due;
    const double length = clip.length;
    for (const auto& e : clip.events) {
        if (!clip.loop || length <= 0) {
            if (from < e.time && e.time <= to) due.emplace_back(e.time, &e);
            continue;
        }
        // Finds the first round whose event time lies after `from`. For length 1, an event at 0.25
        // and a range from 0.9 to 2.3, k starts at 1 and the event is due at 1.25 and 2.25. On a
        // fresh state the result would be negative, so it is raised to 0.
        double k = std::max(0.0, std::floor((from - e.time) / length) + 1);
        for (int n = 0; e.time + k * length <= to && n < kMaxEventsPerFrame; ++n, ++k) {
            due.emplace_back(e.time + k * length, &e);
        }
    }
    // Rounds were gathered event by event: events at 0.1 and 0.3 in a 0.5 second clip give 0.1,
    // 0.6, 0.3, 0.8 and must be put in time order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Ref<Animator> self(this);
    for (const auto& [when, event] : due) {
        // Receivers are collected before any call, because an operation may change the component
        // list being walked. The references let a component destroyed by an earlier receiver be
        // skipped.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : gameObject()->components()) {
            if (c->Type().FindOperation(event->operation)) receivers.emplace_back(c.get());
        }
        if (receivers.empty()) {
            Log::Warning("animation event '" + event->operation + "' of clip '" + clip.name + "' has no receiver on '" +
                         ObjectPath(gameObject()) + "'");
        }
        for (auto& r : receivers) {
            if (Component* c = r.get()) c->CallOperation(event->operation, event->argument);
        }
        // Checked after all receivers had the event; the later due events are dropped once the
        // animator has stopped. If an operation merely calls Play, they still run, and the new
        // state is first sampled in the next LateUpdate.
        if (!self || !Running()) return false;
    }
    return true;
}
