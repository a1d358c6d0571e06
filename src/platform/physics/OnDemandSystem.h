#pragma once
// An engine service made on first use: T::Get() plugs one into the running
// engine when there is none yet, T::Peek() only looks. The slot empties when
// the engine (and with it the service) goes.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

template <class T>
class OnDemandSystem : public EngineSystem {
public:
    ~OnDemandSystem() override {
        if (static_cast<OnDemandSystem*>(slot_) == this) slot_ = nullptr;
    }

    static T& Get() {
        if (!slot_) {
            auto made = std::make_unique<T>();
            slot_ = made.get();
            Engine::Get().AddSystem(std::move(made));
        }
        return *slot_;
    }
    static T* Peek() { return slot_; }

private:
    static inline T* slot_ = nullptr;
};
