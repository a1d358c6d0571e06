/*
 * Reads and writes field values as JSON for the basic types, vectors, rotations and colours, and
 * builds the paths that references are saved as. The loaders check a value's kind and size before
 * reading it and report a bad one through Fail, whose FieldError carries a short excerpt of the
 * value. The fieldjson functions also serve the header's templates, which see only the JSON
 * library's declarations.
 */
#include "platform/schema/FieldTraits.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/schema/JsonReader.h"

namespace fieldjson {
void Fail(const std::string& expected, const json& got) {
    throw FieldError("expected " + expected + ", got " + JsonReader::Excerpt(got));
}

float Number(const json& j) {
    // Float gives nothing for two reasons, and is_number tells them apart: "abc" is not a number
    // at all, while 1e300 is one that no float holds.
    const auto f = JsonReader::Float(j);
    if (!f) Fail(j.is_number() ? "a number within the float range" : "a number", j);
    return *f;
}

void ExpectArray(const json& j, size_t size, const char* what) {
    if (!j.is_array() || j.size() != size) Fail(what, j);
}

long long Integer(const json& j, const char* expected) {
    // The library stores 3.0 as floating point, so it is refused here although its value is whole.
    if (!j.is_number_integer()) Fail(expected, j);
    return j.get<long long>();
}

size_t ArraySize(const json& j) {
    if (!j.is_array()) Fail("an array", j);
    return j.size();
}

const json& Element(const json& j, size_t i) { return j[i]; }

// The pointer refers to the string inside j, so it is valid only while j lives unchanged.
const std::string* ReferencePath(const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) Fail("a path string or null", j);
    return j.get_ptr<const std::string*>();
}

void SetNull(json& out) { out = nullptr; }
void SetString(json& out, std::string v) { out = std::move(v); }
void SetInteger(json& out, long long v) { out = v; }
void SetUnsigned(json& out, unsigned long long v) { out = v; }
void SetNumber(json& out, double v) { out = v; }
void SetArray(json& out) { out = json::array(); }

// The reference points into the array's own storage, which the next Append may move: fill each
// element before appending another.
json& Append(json& out) {
    out.push_back(nullptr);
    return out.back();
}
}  // namespace fieldjson

void FieldTraits<bool>::Load(bool& v, const json& j, LoadContext&) {
    if (!j.is_boolean()) fieldjson::Fail("true or false", j);
    v = j.get<bool>();
}

void FieldTraits<bool>::Save(const bool& v, json& out) { out = v; }

void FieldTraits<std::string>::Load(std::string& v, const json& j, LoadContext&) {
    if (!j.is_string()) fieldjson::Fail("a string", j);
    v = j.get<std::string>();
}

void FieldTraits<Vector2>::Load(Vector2& v, const json& j, LoadContext&) {
    // The size is checked first because indexing a const array past its end is undefined.
    fieldjson::ExpectArray(j, 2, "[x, y]");
    v = {fieldjson::Number(j[0]), fieldjson::Number(j[1])};
}

void FieldTraits<Vector2>::Save(const Vector2& v, json& out) { out = json::array({v.x, v.y}); }

void FieldTraits<Vector3>::Load(Vector3& v, const json& j, LoadContext&) {
    fieldjson::ExpectArray(j, 3, "[x, y, z]");
    v = {fieldjson::Number(j[0]), fieldjson::Number(j[1]), fieldjson::Number(j[2])};
}

void FieldTraits<Vector3>::Save(const Vector3& v, json& out) { out = json::array({v.x, v.y, v.z}); }

void FieldTraits<Quaternion>::Load(Quaternion& v, const json& j, LoadContext&) {
    fieldjson::ExpectArray(j, 3, "Euler angles [x, y, z]");
    v = Quaternion::Euler(fieldjson::Number(j[0]), fieldjson::Number(j[1]), fieldjson::Number(j[2]));
}

void FieldTraits<Quaternion>::Save(const Quaternion& v, json& out) {
    const Vector3 e = v.eulerAngles();
    out = json::array({e.x, e.y, e.z});
}

void FieldTraits<Color>::Save(const Color& v, json& out) { out = json::array({v.r, v.g, v.b, v.a}); }

void FieldTraits<Color>::Load(Color& v, const json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length picks the pattern, so eight digits are never read as six with the alpha
        // dropped. "#ff8000" gives 255, 128, 0 and leaves a at 255, hence about (1, 0.5, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) fieldjson::Fail("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        v = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) fieldjson::Fail("a colour [r, g, b] or [r, g, b, a]", j);
    // Three components mean an opaque colour; j[3] is read only when it exists.
    v = {fieldjson::Number(j[0]), fieldjson::Number(j[1]), fieldjson::Number(j[2]),
         j.size() == 4 ? fieldjson::Number(j[3]) : 1.f};
}

// Follows the parents up to the root; a null object gives an empty path.
std::string ObjectPath(const GameObject* obj) {
    // Names gathered leaf first and joined once: prepending would copy the path at every level.
    std::vector<const std::string*> names;
    for (const GameObject* q = obj; q; q = q->parentObject()) names.push_back(&q->name);
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The second test matters when the root's name is empty: p is still empty at the child
        // "COM", yet the result must be "/COM", not "COM".
        if (!p.empty() || it != names.rbegin()) p += '/';
        p += **it;
    }
    return p;
}
