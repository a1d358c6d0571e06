/*
 * Copies a hierarchy in two stages. CopyShell first builds the objects and components recursively,
 * noting each original and its copy in the context's map; only then does Copy fill in the fields,
 * so a reference can be remapped even to an object that comes later in the hierarchy.
 */
#include "platform/object/ObjectCopier.h"

#include <utility>
#include <vector>

#include "platform/schema/FieldContext.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/object/Transform.h"

GameObject* ObjectCopier::CopyShell(const GameObject& original, Scene& target, Transform* parent, CopyContext& ctx, Pairs& pairs) {
    GameObject* copy = GameObject::CreateDormant(original.name, target);
    if (parent) {
        // A child must not stay among the scene's roots as well.
        target.RemoveRoot(copy);
        copy->transform()->parent_ = parent;
        parent->children_.push_back(copy->transform());
    }
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf();
    const Transform* ot = original.transform();
    Transform* ct = copy->transform();
    ct->localPosition_ = ot->localPosition_;
    ct->localRotation_ = ot->localRotation_;
    ct->localScale_ = ot->localScale_;
    ct->Moved();
    ctx.map[&original] = copy;
    ctx.map[ot] = ct;
    for (const auto& c : original.components()) {
        // The new object already has its Transform, whose pose was copied above.
        if (c.get() == ot || c->IsDestroyPending()) continue;
        Component* cc = copy->Attach(c->Type().create(), c->Type());
        cc->enabled_ = c->enabled();
        ctx.map[c.get()] = cc;
        pairs.emplace_back(c.get(), cc);
    }
    for (Transform* child : ot->children()) {
        if (!child->gameObject()->IsDestroyPending()) CopyShell(*child->gameObject(), target, ct, ctx, pairs);
    }
    return copy;
}

GameObject* ObjectCopier::Copy(const GameObject& original, Scene& target) {
    CopyContext ctx;
    Pairs pairs;
    GameObject* root = CopyShell(original, target, nullptr, ctx, pairs);
    for (auto& [from, to] : pairs) {
        for (const auto& field : from->Type().fields) field->Copy(*to, *from, ctx);
    }
    // A separate pass, so each hook sees the fields of the whole copy filled in.
    for (auto& [from, to] : pairs) to->OnCopied(*from, ctx);
    return root;
}
