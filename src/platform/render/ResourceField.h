#pragma once
// Scene fields that name a resource (a mesh, a material, a picture): null for
// none, otherwise a path that must load, or the scene fails naming the field.
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/schema/FieldTraits.h"

// `load(path, error)` gives the resource, or null with `error` saying why.
template <class T, class Load>
void LoadResourceField(std::shared_ptr<T>& v, const json& j, const char* kind, Load load) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) fieldjson::Fail(std::string(kind) + " (a resource path string) or null", j);
    std::string error;
    v = load(j.get<std::string>(), error);
    if (!v) throw FieldError(error);
}
