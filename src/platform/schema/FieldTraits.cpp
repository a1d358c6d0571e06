#include "platform/schema/FieldTraits.h"

#include <cstdio>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/schema/JsonReader.h"

namespace fieldjson {
void Fail(const std::string& expected, const json& got) {
    throw FieldError("expected " + expected + ", got " + JsonReader::Excerpt(got));
}

float Number(const json& j) {
    const auto f = JsonReader::Float(j);
    if (!f) Fail(j.is_number() ? "a number within the float range" : "a number", j);
    return *f;
}

void ExpectArray(const json& j, size_t size, const char* what) {
    if (!j.is_array() || j.size() != size) Fail(what, j);
}
}  // namespace fieldjson

void FieldTraits<Color>::Load(Color& v, const json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) fieldjson::Fail("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        v = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) fieldjson::Fail("a colour [r, g, b] or [r, g, b, a]", j);
    v = {fieldjson::Number(j[0]), fieldjson::Number(j[1]), fieldjson::Number(j[2]),
         j.size() == 4 ? fieldjson::Number(j[3]) : 1.f};
}

std::string ObjectPath(const GameObject* obj) {
    // Names gathered leaf first and joined once: prepending would copy the path at every level.
    std::vector<const std::string*> names;
    for (const GameObject* q = obj; q; q = q->parentObject()) names.push_back(&q->name);
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!p.empty() || it != names.rbegin()) p += '/';
        p += **it;
    }
    return p;
}
