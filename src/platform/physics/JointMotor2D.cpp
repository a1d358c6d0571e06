/*
 * Reads and writes the joint settings records as flat JSON objects of numbers. The Load functions
 * pair key names with pointers into the record and leave the checking to LoadFloats; the Save
 * functions pair the same names with values for SaveFloats. A key must be spelled alike in both,
 * or saved data would be refused on loading.
 */
#include "platform/physics/JointMotor2D.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace {
using FloatKeys = std::initializer_list<std::pair<const char*, float*>>;

void LoadFloats(const json& j, FloatKeys keys) {
    std::string names;
    // The list of accepted keys is built up front because both error messages below quote it.
    for (const auto& [name, target] : keys) names += (names.empty() ? "" : ", ") + std::string(name);
    if (!j.is_object()) fieldjson::Fail("an object with " + names, j);
    // The loop runs over the keys present, so a field without one is left as it was: {"min": -30}
    // on a fresh limits record keeps max at 359. Values stored before a bad key is met stay
    // stored.
    for (const auto& [key, value] : j.items()) {
        float* target = nullptr;
        for (const auto& [name, slot] : keys) {
            if (key == name) target = slot;
        }
        if (!target) throw FieldError("unknown key '" + key + "' (expected " + names + ")");
        try {
            *target = fieldjson::Number(value);
        } catch (const FieldError& e) {
            // Prefixing the key tells which number of the record was wrong.
            throw FieldError(key + ": " + e.what());
        }
    }
}

json SaveFloats(std::initializer_list<std::pair<const char*, float>> keys) {
    json out = json::object();
    // Values equal to the defaults are written too, so a saved record does not depend on them.
    for (const auto& [name, value] : keys) out[name] = value;
    return out;
}
}  // namespace

void FieldTraits<JointMotor2D>::Load(JointMotor2D& v, const json& j, LoadContext&) {
    LoadFloats(j, {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}});
}

void FieldTraits<JointMotor2D>::Save(const JointMotor2D& v, json& out) {
    out = SaveFloats({{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}});
}

void FieldTraits<JointAngleLimits2D>::Load(JointAngleLimits2D& v, const json& j, LoadContext&) {
    LoadFloats(j, {{"min", &v.min}, {"max", &v.max}});
}

void FieldTraits<JointAngleLimits2D>::Save(const JointAngleLimits2D& v, json& out) {
    out = SaveFloats({{"min", v.min}, {"max", v.max}});
}

void FieldTraits<JointSuspension2D>::Load(JointSuspension2D& v, const json& j, LoadContext&) {
    LoadFloats(j, {{"dampingRatio", &v.dampingRatio}, {"frequency", &v.frequency}, {"angle", &v.angle}});
}

void FieldTraits<JointSuspension2D>::Save(const JointSuspension2D& v, json& out) {
    out = SaveFloats({{"dampingRatio", v.dampingRatio}, {"frequency", v.frequency}, {"angle", v.angle}});
}
