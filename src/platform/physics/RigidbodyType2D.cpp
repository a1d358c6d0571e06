/*
 * Reads and writes body types and constraints as JSON for the scene fields. Load accepts a name or
 * a number in range, and for constraints also a list of names; anything else ends in ByName, whose
 * error lists the valid choices. Save prefers names and falls back to a number for constraint sets
 * that have none.
 */
#include "platform/physics/RigidbodyType2D.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace {
// Must stay in the enum's numeric order from 0, because NameOf uses the value as an index.
constexpr std::array<std::pair<const char*, RigidbodyType2D>, 3> kTypes{{
    {"Dynamic", RigidbodyType2D::Dynamic},
    {"Kinematic", RigidbodyType2D::Kinematic},
    {"Static", RigidbodyType2D::Static},
}};

constexpr std::array<std::pair<const char*, RigidbodyConstraints2D>, 6> kConstraints{{
    {"None", RigidbodyConstraints2D::None},
    {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
    {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
}};

template <class Table>
std::string Choices(const Table& table) {
    std::string s;
    for (const auto& [name, value] : table) s += (s.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return s;
}

// Names must match exactly, including case. Nothing is returned after Fail, so it must leave by
// throwing.
template <class Table>
auto ByName(const Table& table, const json& j, const char* what) {
    if (j.is_string()) {
        for (const auto& [name, value] : table) {
            if (j.get<std::string>() == name) return value;
        }
    }
    fieldjson::Fail(std::string(what) + " (one of " + Choices(table) + ")", j);
}

RigidbodyType2D BodyTypeNamed(const json& j) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && v <= 2) return static_cast<RigidbodyType2D>(v);
    }
    return ByName(kTypes, j, "a body type");
}

RigidbodyConstraints2D ConstraintsNamed(const json& j) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && v <= 7) return static_cast<RigidbodyConstraints2D>(v);
    }
    // Combines the named flags; an empty list gives None. The entries must be names, as numbers
    // are accepted only in place of the whole list.
    if (j.is_array()) {
        RigidbodyConstraints2D all = RigidbodyConstraints2D::None;
        for (const auto& e : j) all = all | ByName(kConstraints, e, "a constraint");
        return all;
    }
    return ByName(kConstraints, j, "constraints");
}

const char* NameOf(RigidbodyType2D t) { return kTypes[static_cast<int>(t)].first; }

// A mix such as FreezePositionX with FreezeRotation has no name in the table and is saved as its
// number, which ConstraintsNamed reads back.
json ConstraintsJson(RigidbodyConstraints2D c) {
    for (const auto& [name, value] : kConstraints) {
        if (value == c) return name;
    }
    return static_cast<int>(c);
}
}  // namespace

void FieldTraits<RigidbodyType2D>::Load(RigidbodyType2D& v, const json& j, LoadContext&) { v = BodyTypeNamed(j); }
void FieldTraits<RigidbodyType2D>::Save(const RigidbodyType2D& v, json& out) { out = NameOf(v); }

void FieldTraits<RigidbodyConstraints2D>::Load(RigidbodyConstraints2D& v, const json& j, LoadContext&) {
    v = ConstraintsNamed(j);
}
void FieldTraits<RigidbodyConstraints2D>::Save(const RigidbodyConstraints2D& v, json& out) {
    out = ConstraintsJson(v);
}
