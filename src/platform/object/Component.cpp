/*
 * Passes a component's requests for enabling, coroutines and delayed calls on to the engine, with
 * itself as the owner. Described operations and fields are instead looked up through its
 * ComponentType, so type_ must be set before CallOperation or Dump runs, and gameObject_ before
 * transform().
 */
#include "platform/object/Component.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/object/Transform.h"

Transform* Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) { Engine::Get().SetComponentEnabled(this, enabled); }

void Component::StartCoroutine(Routine routine) { Engine::Get().StartRoutine(this, std::move(routine)); }

void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

void Component::Invoke(const std::string& operation, float delay) { Engine::Get().Schedule(this, operation, delay); }

// The null name selects no particular operation; the overload below passes the address of one.
void Component::CancelInvoke() { Engine::Get().CancelScheduled(this, nullptr); }

void Component::CancelInvoke(const std::string& operation) { Engine::Get().CancelScheduled(this, &operation); }

bool Component::IsInvoking(const std::string& operation) const { return Engine::Get().IsScheduled(this, operation); }

bool Component::CallOperation(const std::string& operation, const OperationArg& arg) {
    const OperationInfo* op = type_->FindOperation(operation);
    if (!op) return false;
    op->call(*this, arg);
    return true;
}

json Component::Dump() const {
    json out = json::object();
    out["type"] = type_->name;
    out["enabled"] = enabled_;
    // Indexing by name creates the entry that Save then fills. A field called "type" or "enabled"
    // would replace the value written above.
    for (const auto& f : type_->fields) f->Save(*this, out[f->name()]);
    return out;
}
