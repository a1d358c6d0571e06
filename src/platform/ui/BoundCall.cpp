/*
 * Loads, checks, saves, copies and runs calls that are bound by name. Load resolves the target
 * path, reads the names and the optional argument, then hands the result to Check, which throws a
 * FieldError on whatever does not fit. Invoke searches the target's components by name on each
 * call, so it copes with a target or component that has gone since loading. Load and Invoke both
 * treat "GameObject" apart from component types.
 */
#include "platform/ui/BoundCall.h"

#include <nlohmann/json.hpp>

#include "platform/object/Component.h"
#include "platform/schema/ComponentRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/schema/Schema.h"

namespace {

constexpr const char* kGameObject = "GameObject";
constexpr const char* kSetActive = "SetActive";

}  // namespace

namespace {

std::string Text(const json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string("a call needs \"") + key + "\"");
    if (!j[key].is_string()) throw FieldError(std::string("\"") + key + "\" must be a string");
    return j[key].get<std::string>();
}

// Compares the exact type name, so a base type's name does not find a derived component.
// Components waiting to be destroyed are passed over, and the first match wins.
Component* FindComponent(const GameObject& obj, const std::string& typeName) {
    for (const auto& c : obj.components()) {
        if (!c->IsDestroyPending() && c->Type().name == typeName) return c.get();
    }
    return nullptr;
}

void Check(const BoundCall& v, GameObject* target) {
    if (v.component == kGameObject) {
        if (v.operation != kSetActive) throw FieldError("a GameObject call can only be \"SetActive\"");
        // No argument is accepted here because the control's own value may still fill it in when
        // the call runs.
        if (!std::holds_alternative<std::monostate>(v.argument) && !std::holds_alternative<bool>(v.argument)) {
            throw FieldError("\"SetActive\" takes true or false");
        }
        return;
    }
    const ComponentType* type = ComponentRegistry::Get().Find(v.component);
    if (!type) throw FieldError("no component type '" + v.component + "'");
    const OperationInfo* op = type->FindOperation(v.operation);
    if (!op) throw FieldError(v.component + " has no operation '" + v.operation + "'");
    if (!op->Accepts(v.argument)) {
        throw FieldError(v.component + "." + v.operation + " takes " + op->ArgumentDescription());
    }
    // With a null target the names and the argument are still checked; only the search on the
    // object is skipped.
    if (target && !FindComponent(*target, v.component)) {
        throw FieldError("object '" + ObjectPath(target) + "' has no " + v.component);
    }
}

}  // namespace

bool BoundCall::Invoke(const OperationArg& value) const {
    GameObject* obj = target.get();
    if (!obj) return false;
    // A bound argument wins over the control's value: with false bound, a toggle that passes true
    // still calls with false.
    const OperationArg& arg = std::holds_alternative<std::monostate>(argument) ? value : argument;
    if (component == kGameObject) {
        // A SetActive bound without an argument to a control that passes no value, such as a
        // button, has no bool here and only logs.
        const bool* active = std::get_if<bool>(&arg);
        if (!active) {
            Log::Warning("a SetActive call on '" + ObjectPath(obj) + "' has no true/false to pass");
            return false;
        }
        obj->SetActive(*active);
        return true;
    }
    Component* c = FindComponent(*obj, component);
    return c && c->CallOperation(operation, arg);
}

void BoundCall::InvokeAll(const std::vector<BoundCall>& calls, const OperationArg& value) {
    // A call may change the list's owner (a copy, a destroy): run over a snapshot.
    const std::vector<BoundCall> snapshot = calls;
    // Results are ignored, so a call whose target has gone does not stop those after it.
    for (const BoundCall& call : snapshot) call.Invoke(value);
}

void FieldTraits<BoundCall>::Load(BoundCall& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) fieldjson::Fail("a call {\"target\", \"component\", \"operation\"}", j);
    const std::string path = Text(j, "target");
    GameObject* target = ctx.ResolveObject(path);
    v.target = target;
    v.component = Text(j, "component");
    v.operation = Text(j, "operation");
    v.argument = j.contains("argument") ? OperationInfo::ArgumentFromJson(j["argument"]) : OperationArg{};
    Check(v, target);
}

void FieldTraits<BoundCall>::Save(const BoundCall& v, json& out) {
    out = {{"target", v.target ? json(ObjectPath(v.target.get())) : json(nullptr)},
           {"component", v.component},
           {"operation", v.operation}};
    // Leaving the key out keeps "use the control's value" distinct from a bound argument when the
    // file is loaded again.
    if (!std::holds_alternative<std::monostate>(v.argument)) out["argument"] = OperationInfo::ArgumentToJson(v.argument);
}

void FieldTraits<BoundCall>::Copy(BoundCall& d, const BoundCall& s, const CopyContext& ctx) {
    d.target = ctx.Remap(s.target.get());
    d.component = s.component;
    d.operation = s.operation;
    d.argument = s.argument;
}
