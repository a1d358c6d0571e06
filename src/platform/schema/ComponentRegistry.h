#pragma once
// Every component class, by name and by C++ type. Classes register from their
// own .cpp with HAYRIDE_COMPONENT(ClassName).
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

// The registered description of T; a class used as a component without
// HAYRIDE_COMPONENT(T) in its .cpp is a build mistake and stops the program.
const ComponentType& ComponentTypeOf(std::type_index type, const char* cppName);
template <class T>
const ComponentType& ComponentTypeOf() {
    return ComponentTypeOf(typeid(T), typeid(T).name());
}
