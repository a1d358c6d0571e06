#include "platform/object/ListedKinds.h"

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {
std::vector<int>& Listed() {  // slots in the order they were listed
    static std::vector<int> listed;
    return listed;
}
// For each component class (ComponentType::id): the listed kinds it belongs to, and
// how many of Listed() that answer covers.
struct ClassKinds {
    std::vector<int> slots;
    size_t counted = 0;
};
std::vector<ClassKinds>& ByClass() {
    static std::vector<ClassKinds> byClass;
    return byClass;
}
}  // namespace

std::vector<const KindCast*>& ListedKinds::kinds() {
    static std::vector<const KindCast*> kinds;
    return kinds;
}

void ListedKinds::Add(const KindCast& kind) {
    auto& all = kinds();
    if (all.size() <= static_cast<size_t>(kind.slot())) all.resize(kind.slot() + 1, nullptr);
    if (all[kind.slot()]) return;
    all[kind.slot()] = &kind;
    Listed().push_back(kind.slot());
}

const std::vector<int>& ListedKinds::Of(const Component& c) {
    Component* self = const_cast<Component*>(&c);
    const int id = c.Type().id;
    if (id < 0) {
        // A class outside the registry: no table to keep its answer in.
        static std::vector<int> scratch;
        scratch.clear();
        for (int slot : Listed()) {
            if (Kind(slot).Apply(self)) scratch.push_back(slot);
        }
        return scratch;
    }
    auto& byClass = ByClass();
    if (byClass.size() <= static_cast<size_t>(id)) byClass.resize(id + 1);
    ClassKinds& k = byClass[id];
    const std::vector<int>& listed = Listed();
    for (; k.counted < listed.size(); ++k.counted) {
        if (Kind(listed[k.counted]).Apply(self)) k.slots.push_back(listed[k.counted]);
    }
    return k.slots;
}

bool ListedKinds::Holds(const GameObject& obj, bool descendants) {
    for (const auto& c : obj.components()) {
        if (Holds(*c)) return true;
    }
    if (!descendants) return false;
    for (const Transform* child : obj.transform()->children()) {
        if (Holds(*child->gameObject(), true)) return true;
    }
    return false;
}
