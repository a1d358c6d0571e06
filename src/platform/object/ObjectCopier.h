#pragma once
// Deep copies of object hierarchies: every object, every component's described
// fields, and references inside the copied hierarchy remapped to the copy.
// The copy is made dormant; the engine activates it.
#include <utility>
#include <vector>

class Component;
class CopyContext;
class GameObject;
class Scene;
class Transform;

class ObjectCopier {
public:
    // A new root object in `target`, a copy of `original` and its descendants.
    static GameObject* Copy(const GameObject& original, Scene& target);

private:
    using Pairs = std::vector<std::pair<const Component*, Component*>>;
    static GameObject* CopyShell(const GameObject& original, Scene& target, Transform* parent, CopyContext& ctx,
                                 Pairs& pairs);
};
