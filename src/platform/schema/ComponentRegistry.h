#pragma once
// Every component class, by name and by C++ type, numbered in the order they
// were added. Each layer adds its classes from one list, called before the
// first scene loads (RegisterComponent in platform/schema/Schema.h).
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/schema/ComponentType.h"

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    void Add(std::unique_ptr<ComponentType> type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    const std::map<std::string, std::unique_ptr<ComponentType>>& All() const { return byName_; }

private:
    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

// The registered description of T; a class used as a component but missing
// from its layer's list is a build mistake and stops the program.
const ComponentType& ComponentTypeOf(std::type_index type, const char* cppName);
template <class T>
const ComponentType& ComponentTypeOf() {
    return ComponentTypeOf(typeid(T), typeid(T).name());
}
