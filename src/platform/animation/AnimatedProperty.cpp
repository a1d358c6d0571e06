/*
 * Holds the one table of animatable properties, pairing a name and key format with a function that
 * writes a sampled value to an object. Parsing a clip looks an entry up once and keeps the
 * pointer; sampling then calls its write function directly.
 */
#include "platform/animation/AnimatedProperty.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

void WriteScale(GameObject& target, Vector2 v) {
    Transform* t = target.transform();
    // Curves carry x and y, so the object's own z scale is read back and kept.
    t->SetLocalScale({v.x, v.y, t->localScale().z});
}

void WriteRotation(GameObject& target, Vector2 v) { target.transform()->SetLocalRotation(Quaternion::Euler(0, 0, v.x)); }

void WriteActive(GameObject& target, Vector2 v) { target.SetActive(v.x >= 0.5f); }

// A deque: Find hands out pointers that later additions must not move.
std::deque<AnimatedProperty>& Table() {
    // Built on the first call, so the three basic entries precede whatever Add appends, even if
    // Add runs during static initialization.
    static std::deque<AnimatedProperty> table = {
        {"scale", AnimatedProperty::Keys::NumberOrPair, WriteScale},
        {"rotation", AnimatedProperty::Keys::Number, WriteRotation},
        {"active", AnimatedProperty::Keys::Flag, WriteActive},
    };
    return table;
}

}  // namespace

void AnimatedProperty::Add(AnimatedProperty property) {
    if (Find(property.name)) {
        std::fprintf(stderr, "animated property '%s' added twice\n", property.name.c_str());
        std::abort();
    }
    Table().push_back(std::move(property));
}

const AnimatedProperty* AnimatedProperty::Find(const std::string& name) {
    for (const AnimatedProperty& p : Table())
        if (p.name == name) return &p;
    return nullptr;
}

std::string AnimatedProperty::Names() {
    std::string names;
    for (const AnimatedProperty& p : Table()) names += (names.empty() ? "" : ", ") + p.name;
    return names;
}
