#pragma once
// The kinds the engine keeps lists of (see ComponentIndex), and which component
// classes belong to each: asked once per class and kept, so telling whether a
// change to an object can touch any list is a table read per component.
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/KindCast.h"

class Component;

class ListedKinds {
public:
    // From now on the engine lists this kind.
    static void Add(const KindCast& kind);
    // The slots (KindCast::slot) of the listed kinds c's class belongs to.
    static const std::vector<int>& Of(const Component& c);
    static bool Holds(const Component& c) { return !Of(c).empty(); }
    // Whether obj, or with `descendants` anything below it too, has a component of a listed kind.
    static bool Holds(const GameObject& obj, bool descendants);
    // Whether a move of obj (a new parent, sibling place or root) can reorder the engine's
    // lists: it is live and holds a listed kind (objects being read, copied or destroyed
    // are in no list).
    static bool Shown(const GameObject& obj) {
        return obj.activeInHierarchy() && !obj.IsDestroyed() && Holds(obj, true);
    }
    static const KindCast& Kind(int slot) { return *kinds()[slot]; }

private:
    static std::vector<const KindCast*>& kinds();  // by slot; null where not listed
};
