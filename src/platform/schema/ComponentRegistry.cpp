/*
 * Holds the program's single table of component types, owned by name and also reachable by C++
 * type. Add fills both maps together. Find answers null for an unknown key, whereas
 * ComponentTypeOf aborts, so its callers need no null check.
 */
#include "platform/schema/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    if (byName_.count(type->name)) {
        // Two classes under one name is a build mistake, not a content fault.
        std::fprintf(stderr, "component '%s' registered twice\n", type->name.c_str());
        std::abort();
    }
    // Taken before the insertion, so the first type gets 0, the next 1.
    type->id = static_cast<int>(byName_.size());
    // Must precede the move below, which empties `type`; the object itself stays where it is.
    byType_[type->type] = type.get();
    byName_[type->name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType& ComponentTypeOf(std::type_index type, const char* cppName) {
    const ComponentType* t = ComponentRegistry::Get().Find(type);
    if (!t) {
        std::fprintf(stderr, "component type %s is not registered: add it to its layer's list "
                     "(src/platform/RegisterEngine.cpp, src/RegisterGame.cpp or src/runhooks/RegisterRunHooks.cpp)\n", cppName);
        std::abort();
    }
    return *t;
}
