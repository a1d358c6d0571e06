#pragma once
// What field loaders and copiers need from the scene loader and the copier.
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>

class Object;
class GameObject;

using json = nlohmann::json;

// A bad value in a scene or prefab file. The loader adds file, object path and field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves reference paths while a scene or prefab file is being read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The object at a path like "Player/Tractor/COM" (first segment: a root of the file),
    // or "res:Particles/HumoObjeto" for a prefab resource. Throws FieldError when missing.
    virtual GameObject* ResolveObject(const std::string& path) = 0;
};

// Maps originals to their copies while a hierarchy is being copied.
class CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;

    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
};
