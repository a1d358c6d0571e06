#include "platform/schema/FieldTraits.h"

#include <cstdio>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace fieldjson {
void Fail(const std::string& expected, const json& got) {
    std::string shown = got.dump();
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    throw FieldError("expected " + expected + ", got " + shown);
}

float Number(const json& j) {
    if (!j.is_number()) Fail("a number", j);
    return j.get<float>();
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
    std::string p = obj->name;
    for (const GameObject* q = obj->parentObject(); q; q = q->parentObject()) p = q->name + "/" + p;
    return p;
}
