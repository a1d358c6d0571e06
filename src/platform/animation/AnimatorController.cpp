/*
 * Reads an animator's state machine from JSON, with names resolved to indices so that playing it
 * needs no string lookups for transitions. FromJson works in a fixed order: parameters, then
 * states with their clips, then the default state and transitions, which refer back to both lists.
 * Bad references, repeated names and transitions that lack any condition or exitTime are refused
 * during reading, so an animator can index the lists unchecked. Load caches finished controllers
 * as shared constant objects, and the field traits at the end let scene data store a controller as
 * its resource path.
 */
#include "platform/animation/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationError.h"
#include "platform/animation/AnimationJson.h"

namespace {

using J = AnimationJson;

std::string ListItemAt(const std::string& where, const char* list, size_t i) {
    return where + ": " + list + "[" + std::to_string(i) + "]";
}

AnimatorController::Parameter ReadParameter(const json& j, const std::string& at) {
    J::ExpectObject(j, at);
    AnimatorController::Parameter p;
    p.name = J::String(J::Member(j, "name", at), at + ".name");
    const std::string type = J::String(J::Member(j, "type", at), at + ".type");
    if (type == "trigger") {
        p.type = AnimatorController::ParameterType::Trigger;
    } else if (type == "bool") {
        p.type = AnimatorController::ParameterType::Bool;
        // "default" is read for bools alone; a trigger keeps false and so starts unset.
        p.defaultValue = j.contains("default") && J::Bool(j["default"], at + ".default");
    } else {
        J::Fail(at + ".type", "unknown parameter type '" + type + "' (trigger, bool)");
    }
    return p;
}

AnimatorController::State ReadState(const json& j, const std::string& at) {
    J::ExpectObject(j, at);
    AnimatorController::State s;
    s.name = J::String(J::Member(j, "name", at), at + ".name");
    const json& clip = J::Member(j, "clip", at);
    // A string loads a clip through the shared cache, so states naming the same resource use one
    // object. Its error already names the clip file, and the rethrow adds which state asked for
    // it.
    if (clip.is_string()) {
        try {
            s.clip = AnimationClip::Load(clip.get<std::string>());
        } catch (const AnimationError& e) {
            J::Fail(at + ".clip", e.what());
        }
    } else {
        // A clip written in place has no path to be named by, so it takes the state's name. It is
        // not cached and belongs to this controller.
        s.clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson(clip, s.name, at + ".clip"));
    }
    s.speed = j.contains("speed") ? J::Number(j["speed"], at + ".speed") : 1.f;
    return s;
}

AnimatorController::Condition ReadCondition(const AnimatorController& c, const json& j, const std::string& at) {
    J::ExpectObject(j, at);
    using Type = AnimatorController::ParameterType;
    // The key present decides the kind of condition; if both are given, "trigger" wins and "bool"
    // is not looked at.
    const bool trigger = j.contains("trigger");
    const std::string name = J::String(trigger ? j["trigger"] : J::Member(j, "bool", at), at);
    AnimatorController::Condition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) J::Fail(at, "no parameter '" + name + "'");
    const Type type = c.parameters[cond.parameter].type;
    // The kind must match the declaration, because the animator later tests a condition by the
    // parameter's declared type and ignores `equals` for triggers.
    if (type != (trigger ? Type::Trigger : Type::Bool)) J::Fail(at, "'" + name + "' is not a " + (trigger ? "trigger" : "bool"));
    if (!trigger) cond.equals = J::Bool(J::Member(j, "equals", at), at + ".equals");
    return cond;
}

int StateIndex(const AnimatorController& c, const json& j, const std::string& at) {
    const std::string name = J::String(j, at);
    const int index = c.FindState(name);
    if (index < 0) J::Fail(at, "no state '" + name + "'");
    return index;
}

AnimatorController::Transition ReadTransition(const AnimatorController& c, const json& j, const std::string& at) {
    J::ExpectObject(j, at);
    AnimatorController::Transition t;
    const json& from = J::Member(j, "from", at);
    // "*" is tested before the name lookup and becomes -1, a value no state index can have. A "*"
    // given as "to" gets no such treatment and is looked up as a state name.
    t.from = from == "*" ? -1 : StateIndex(c, from, at + ".from");
    t.to = StateIndex(c, J::Member(j, "to", at), at + ".to");
    if (j.contains("exitTime")) t.exitTime = J::Number(j["exitTime"], at + ".exitTime");
    if (j.contains("conditions")) {
        const json& conds = J::Array(j["conditions"], at + ".conditions");
        for (size_t i = 0; i < conds.size(); ++i) {
            t.conditions.push_back(ReadCondition(c, conds[i], at + ".conditions[" + std::to_string(i) + "]"));
        }
    }
    // Without either it would fire on every frame.
    if (!t.exitTime && t.conditions.empty()) J::Fail(at, "a transition needs conditions or an exitTime");
    return t;
}

}  // namespace

// The result is also the parameter's slot in each animator's value list, so the order of
// `parameters` must not change after loading. -1 means not found.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController AnimatorController::FromJson(const json& j, const std::string& where) {
    J::ExpectObject(j, where);
    AnimatorController c;
    if (j.contains("parameters")) {
        const json& params = J::Array(j["parameters"], where + ": parameters");
        for (size_t i = 0; i < params.size(); ++i) {
            Parameter p = ReadParameter(params[i], ListItemAt(where, "parameters", i));
            // The lookup returns the first match, so a second parameter of the same name could not
            // be reached. It is tested before the new one is added, or it would find itself.
            if (c.FindParameter(p.name) >= 0) J::Fail(ListItemAt(where, "parameters", i), "parameter '" + p.name + "' repeats");
            c.parameters.push_back(std::move(p));
        }
    }
    const json& states = J::Array(J::Member(j, "states", where), where + ": states");
    // One state at least makes the default index 0 valid when "defaultState" is left out.
    if (states.empty()) J::Fail(where + ": states", "a controller needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        State s = ReadState(states[i], ListItemAt(where, "states", i));
        if (c.FindState(s.name) >= 0) J::Fail(ListItemAt(where, "states", i), "state '" + s.name + "' repeats");
        c.states.push_back(std::move(s));
    }
    // Names can be resolved from here on, as the state list is complete. A transition may
    // therefore lead to a state listed later than its source.
    if (j.contains("defaultState")) c.defaultState = StateIndex(c, j["defaultState"], where + ": defaultState");
    if (j.contains("transitions")) {
        const json& list = J::Array(j["transitions"], where + ": transitions");
        for (size_t i = 0; i < list.size(); ++i) c.transitions.push_back(ReadTransition(c, list[i], ListItemAt(where, "transitions", i)));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    const std::string key = J::ResourceFile(path, "animator controller");
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Reading and building both run inside the guard, so a failure in either leaves as an
    // AnimationError and nothing is cached.
    AnimatorController c = J::Guard(key, [&] { return FromJson(J::ReadFile(key), key); });
    // The path is kept for Save and must be set before the object becomes constant. If another
    // path resolves to the same file, it gets this object with the first path.
    c.path = path;
    auto shared = std::make_shared<const AnimatorController>(std::move(c));
    cache[key] = shared;
    return shared;
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::Load(std::shared_ptr<const AnimatorController>& v,
                                                                  const json& j, LoadContext&) {
    // Null is a valid value and clears the reference; anything else that is not a string is
    // refused.
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) fieldjson::Fail("an animator controller's resource path", j);
    try {
        v = AnimatorController::Load(j.get<std::string>());
    } catch (const AnimationError& e) {
        // Field loading reports problems as FieldError, so the type is changed and the message
        // with its file and place is kept.
        throw FieldError(e.what());
    }
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::Save(const std::shared_ptr<const AnimatorController>& v,
                                                                  json& out) {
    // Writes a reference rather than the states themselves, in the form Load accepts, with null
    // for no controller.
    out = v ? json(v->path) : json(nullptr);
}
