#pragma once
// Converting a component to a kind (a class or interface it may derive from)
// without paying for dynamic_cast every time: the first component of each
// class asks dynamic_cast, and the answer (not a T, or where the T part sits)
// is kept per class, so every later look at that class is a table read.
// The engine runs on one thread; so do these tables.
#include <cstddef>
#include <vector>

class Component;

class KindCast {
public:
    using Caster = void* (*)(Component*);
    explicit KindCast(Caster cast);

    // The T part of `c` (as void*), or null when `c` is not a T.
    void* Apply(Component* c) const;
    // A small number, one per kind, counted from 0 in the order kinds are first used.
    int slot() const { return slot_; }

private:
    void* Learn(Component* c, int typeId) const;

    Caster cast_;
    int slot_;
    mutable std::vector<std::ptrdiff_t> offsets_;  // by ComponentType::id
};

template <class T>
const KindCast& KindOf() {
    static const KindCast kind([](Component* c) -> void* { return dynamic_cast<T*>(c); });
    return kind;
}

template <class T>
T* CastTo(Component* c) {
    return static_cast<T*>(KindOf<T>().Apply(c));
}
