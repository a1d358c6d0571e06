#pragma once
// Weak handles between objects. A Ref reads as empty once its target has been
// destroyed (or its scene unloaded); nothing ever dangles.
#include <memory>
#include <type_traits>

// The liveness token every Object carries; Refs watch it.
struct ObjectAlive {};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        alive_ = target ? target->AliveToken() : std::weak_ptr<ObjectAlive>{};
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<ObjectAlive> alive_;
};
