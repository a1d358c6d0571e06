#pragma once
// How each kind of field value is read from JSON, written back and copied.
// Later subsystems add specialisations for their own asset types.
//
// Only the JSON library's declarations are seen here: every reading and
// writing of a value lives in a .cpp, compiled once, and the templates below
// reach the values through the fieldjson functions.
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
// A whole number (Fail names `expected` otherwise), as the widest integer.
long long Integer(const json& j, const char* expected);
// The number of elements of an array (Fail otherwise) and one of them.
size_t ArraySize(const json& j);
const json& Element(const json& j, size_t i);
// A reference's path; nullptr for null (Fail for anything else).
const std::string* ReferencePath(const json& j);

void SetNull(json& out);
void SetString(json& out, std::string v);
void SetInteger(json& out, long long v);
void SetUnsigned(json& out, unsigned long long v);
void SetNumber(json& out, double v);
// Makes `out` an empty array; Append adds a null element to it and returns it.
void SetArray(json& out);
json& Append(json& out);
}  // namespace fieldjson

template <>
struct FieldTraits<bool> {
    static void Load(bool& v, const json& j, LoadContext&);
    static void Save(const bool& v, json& out);
    static void Copy(bool& d, const bool& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Load(V& v, const json& j, LoadContext&) { v = static_cast<V>(fieldjson::Integer(j, "an integer")); }
    static void Save(const V& v, json& out) {
        if constexpr (std::is_signed_v<V>) {
            fieldjson::SetInteger(out, v);
        } else {
            fieldjson::SetUnsigned(out, v);
        }
    }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void Load(V& v, const json& j, LoadContext&) {
        v = static_cast<V>(static_cast<int>(fieldjson::Integer(j, "an integer (enumeration value)")));
    }
    static void Save(const V& v, json& out) { fieldjson::SetInteger(out, static_cast<int>(v)); }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Load(V& v, const json& j, LoadContext&) { v = static_cast<V>(fieldjson::Number(j)); }
    static void Save(const V& v, json& out) { fieldjson::SetNumber(out, v); }
    static void Copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Load(std::string& v, const json& j, LoadContext&);
    static void Save(const std::string& v, json& out) { fieldjson::SetString(out, v); }
    static void Copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector2> {
    static void Load(Vector2& v, const json& j, LoadContext&);
    static void Save(const Vector2& v, json& out);
    static void Copy(Vector2& d, const Vector2& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector3> {
    static void Load(Vector3& v, const json& j, LoadContext&);
    static void Save(const Vector3& v, json& out);
    static void Copy(Vector3& d, const Vector3& s, const CopyContext&) { d = s; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Load(Quaternion& v, const json& j, LoadContext&);
    static void Save(const Quaternion& v, json& out);
    static void Copy(Quaternion& d, const Quaternion& s, const CopyContext&) { d = s; }
};

// Colours: [r, g, b] or [r, g, b, a] with components 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static void Load(Color& v, const json& j, LoadContext&);
    static void Save(const Color& v, json& out);
    static void Copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void Load(std::vector<V>& v, const json& j, LoadContext& ctx) {
        const size_t size = fieldjson::ArraySize(j);
        v.clear();
        v.resize(size);
        for (size_t i = 0; i < size; ++i) {
            try {
                FieldTraits<V>::Load(v[i], fieldjson::Element(j, i), ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static void Save(const std::vector<V>& v, json& out) {
        fieldjson::SetArray(out);
        for (const auto& e : v) FieldTraits<V>::Save(e, fieldjson::Append(out));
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
    static void Save(const Ref<T>& v, json& out);  // defined in Schema.h, where GameObject is complete
    static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext& ctx) { d = ctx.Remap(s.get()); }
};
