#pragma once
// How a 2D body moves, and which of its motions are locked. Scene files may
// write either the name ("Kinematic", "FreezeAll") or the number; constraints
// may also be a list of names (["FreezePositionX", "FreezeRotation"]).
#include <string>

#include "platform/schema/FieldTraits.h"

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

template <>
struct FieldTraits<RigidbodyType2D> {
    static void Load(RigidbodyType2D& v, const json& j, LoadContext&);
    static void Save(const RigidbodyType2D& v, json& out);
    static void Copy(RigidbodyType2D& d, const RigidbodyType2D& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<RigidbodyConstraints2D> {
    static void Load(RigidbodyConstraints2D& v, const json& j, LoadContext&);
    static void Save(const RigidbodyConstraints2D& v, json& out);
    static void Copy(RigidbodyConstraints2D& d, const RigidbodyConstraints2D& s, const CopyContext&) { d = s; }
};
