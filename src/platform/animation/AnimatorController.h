#pragma once
// An animator's state machine as data, a JSON resource:
//
//   {"parameters": [{"name": "Close", "type": "trigger"},
//                   {"name": "Ringing", "type": "bool", "default": false}],
//    "states": [{"name": "Open", "clip": "Animations/Clips/PopIn"},
//               {"name": "Idle", "clip": {"loop": true, "curves": [...]}},
//               {"name": "Closing", "clip": "Animations/Clips/PopOut", "speed": 1}],
//    "defaultState": "Open",
//    "transitions": [{"from": "Open", "to": "Idle", "exitTime": 1},
//                    {"from": "*", "to": "Closing", "conditions": [{"trigger": "Close"}]},
//                    {"from": "Idle", "to": "Ringing", "conditions": [{"bool": "Ringing", "equals": true}]}]}
//
// A clip is a clip resource's path or a clip written in place. A transition
// fires when all its conditions hold and, with an exitTime, once the state has
// played that many lengths of its clip; "*" is any state (but never into the
// state already playing). Transitions are instant; the triggers a transition
// tests are used up when it fires. "defaultState" defaults to the first state.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/schema/FieldTraits.h"
#include "platform/animation/AnimationClip.h"

class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
    };
    struct Condition {
        int parameter = -1;
        bool equals = true;  // bools only
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::optional<float> exitTime;
        std::vector<Condition> conditions;
    };

    std::string path;  // the resource it was read from
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

    // `where` names the file in messages; throws AnimationError.
    static AnimatorController FromJson(const json& j, const std::string& where);
    // A controller resource ("Animations/UiCheck/Panel"), read once; throws AnimationError.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
};

// Scene files name a controller by its resource path; a bad one fails the load there.
template <>
struct FieldTraits<std::shared_ptr<const AnimatorController>> {
    static void Load(std::shared_ptr<const AnimatorController>& v, const json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<const AnimatorController>& v, json& out);
    static void Copy(std::shared_ptr<const AnimatorController>& d, const std::shared_ptr<const AnimatorController>& s,
                     const CopyContext&) {
        d = s;
    }
};
