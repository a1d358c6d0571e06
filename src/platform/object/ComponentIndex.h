#pragma once
// The engine's lists of components by kind: for every kind asked for once, the
// enabled components of that kind on active objects of the loaded scenes, in
// hierarchy order (scenes in load order, parents before children, siblings and
// each object's components in order), exactly what a walk of every object would find.
//
// Anything that can change such a walk (activation, enabling, adding or destroying
// components, re-parenting, sibling order, roots, the loaded scenes) calls Touch();
// the lists are rebuilt by one walk on the first look after a change, so a frame in
// which nothing changed finds every kind without visiting a single object.
#include <cstdint>
#include <vector>

#include "platform/object/KindCast.h"

class Component;
class GameObject;

class ComponentIndex {
public:
    static void Touch() { ++version_; }
    // Bumped by every Touch: unchanged means no list can have changed.
    static std::uint64_t version() { return version_; }

    // The components of the kind, as their T parts (void*), in hierarchy order.
    const std::vector<void*>& Find(const KindCast& kind);

    // How often the lists were rebuilt (for benchmarks and tests of the index itself).
    std::uint64_t rebuilds() const { return rebuilds_; }

private:
    struct Kind {
        const KindCast* cast = nullptr;
        std::vector<void*> found;
    };
    void Rebuild();
    void Walk(GameObject* obj);
    const std::vector<int>& KindsOf(const Component& c);

    std::vector<Kind> kinds_;  // by KindCast::slot(); cast null for kinds never asked for
    std::vector<int> asked_;   // slots asked for, in the order they were first asked
    std::uint64_t built_ = 0;
    bool everBuilt_ = false;
    std::uint64_t rebuilds_ = 0;
    static inline std::uint64_t version_ = 0;
};
