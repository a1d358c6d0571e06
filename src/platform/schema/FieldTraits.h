#pragma once
// How each kind of field value is read from JSON, written back and copied.
// Later subsystems add specialisations for their own asset types.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/schema/FieldContext.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Component;
class GameObject;

template <class V, class Enable = void>
struct FieldTraits;

// Path of an object from its root ("Player/Tractor/COM"), as scene files write references.
std::string ObjectPath(const GameObject* obj);

namespace fieldjson {
[[noreturn]] void Fail(const std::string& expected, const json& got);
float Number(const json& j);
void ExpectArray(const json& j, size_t size, const char* what);
}  // namespace fieldjson

template <>
struct FieldTraits<bool> {
    static void Load(bool& v, const json& j, LoadContext&) {
        if (!j.is_boolean()) fieldjson::Fail("true or false", j);
        v = j.get<bool>();
    }
    static json Save(const bool& v) { return v; }
    static void Copy(bool& d, const bool& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Load(V& v, const json& j, LoadContext&) {
        if (!j.is_number_integer()) fieldjson::Fail("an integer", j);
        v = j.get<V>();
    }
    static json Save(const V& v) { return v; }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void Load(V& v, const json& j, LoadContext&) {
        if (!j.is_number_integer()) fieldjson::Fail("an integer (enumeration value)", j);
        v = static_cast<V>(j.get<int>());
    }
    static json Save(const V& v) { return static_cast<int>(v); }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Load(V& v, const json& j, LoadContext&) { v = static_cast<V>(fieldjson::Number(j)); }
    static json Save(const V& v) { return v; }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Load(std::string& v, const json& j, LoadContext&) {
        if (!j.is_string()) fieldjson::Fail("a string", j);
        v = j.get<std::string>();
    }
    static json Save(const std::string& v) { return v; }
    static void Copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector2> {
    static void Load(Vector2& v, const json& j, LoadContext&) {
        fieldjson::ExpectArray(j, 2, "[x, y]");
        v = {fieldjson::Number(j[0]), fieldjson::Number(j[1])};
    }
    static json Save(const Vector2& v) { return json::array({v.x, v.y}); }
    static void Copy(Vector2& d, const Vector2& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector3> {
    static void Load(Vector3& v, const json& j, LoadContext&) {
        fieldjson::ExpectArray(j, 3, "[x, y, z]");
        v = {fieldjson::Number(j[0]), fieldjson::Number(j[1]), fieldjson::Number(j[2])};
    }
    static json Save(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
    static void Copy(Vector3& d, const Vector3& s, const CopyContext&) { d = s; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Load(Quaternion& v, const json& j, LoadContext&) {
        fieldjson::ExpectArray(j, 3, "Euler angles [x, y, z]");
        v = Quaternion::Euler(fieldjson::Number(j[0]), fieldjson::Number(j[1]), fieldjson::Number(j[2]));
    }
    static json Save(const Quaternion& v) {
        Vector3 e = v.eulerAngles();
        return json::array({e.x, e.y, e.z});
    }
    static void Copy(Quaternion& d, const Quaternion& s, const CopyContext&) { d = s; }
};

// Colours: [r, g, b] or [r, g, b, a] with components 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static void Load(Color& v, const json& j, LoadContext&);
    static json Save(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
    static void Copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void Load(std::vector<V>& v, const json& j, LoadContext& ctx) {
        if (!j.is_array()) fieldjson::Fail("an array", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<V>::Load(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static json Save(const std::vector<V>& v) {
        json out = json::array();
        for (const auto& e : v) out.push_back(FieldTraits<V>::Save(e));
        return out;
    }
    static void Copy(std::vector<V>& d, const std::vector<V>& s, const CopyContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(d[i], s[i], ctx);
    }
};

// References: a path to an object; for a component type, that object's first
// component of the type. Copies point into the copy when the target was copied too.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& v, const json& j, LoadContext& ctx);
    static json Save(const Ref<T>& v);  // defined in Schema.h, where GameObject is complete
    static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext& ctx) { d = ctx.Remap(s.get()); }
};

