#include "platform/physics/JointMotor2D.h"

#include <string>

namespace physicsfields {
void LoadFloats(const json& j, FloatKeys keys) {
    std::string names;
    for (const auto& [name, target] : keys) names += (names.empty() ? "" : ", ") + std::string(name);
    if (!j.is_object()) fieldjson::Fail("an object with " + names, j);
    for (const auto& [key, value] : j.items()) {
        float* target = nullptr;
        for (const auto& [name, slot] : keys) {
            if (key == name) target = slot;
        }
        if (!target) throw FieldError("unknown key '" + key + "' (expected " + names + ")");
        try {
            *target = fieldjson::Number(value);
        } catch (const FieldError& e) {
            throw FieldError(key + ": " + e.what());
        }
    }
}

json SaveFloats(std::initializer_list<std::pair<const char*, float>> keys) {
    json out = json::object();
    for (const auto& [name, value] : keys) out[name] = value;
    return out;
}
}  // namespace physicsfields
