/*
 * Answers lookups by kind from cached lists, which one walk over the loaded scenes refills
 * together when the shared version has moved on. Find registers an unknown kind before that walk,
 * so its list fills along with the others.
 */
#include "platform/object/ComponentIndex.h"

#include "platform/core/Engine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/ListedKinds.h"
#include "platform/object/Transform.h"
#include "platform/scene/Scene.h"

const std::vector<void*>& ComponentIndex::Find(const KindCast& kind) {
    const int slot = kind.slot();
    if (kinds_.size() <= static_cast<size_t>(slot)) kinds_.resize(slot + 1);
    if (!kinds_[slot].cast) {
        kinds_[slot].cast = &kind;
        asked_.push_back(slot);
        ListedKinds::Add(kind);
        everBuilt_ = false;  // the new kind's list starts with a full walk
    }
    // The flag is needed besides the numbers: both start at 0, so a first look before any Touch
    // would otherwise seem up to date.
    if (!everBuilt_ || built_ != version_) Rebuild();
    // The reference points into kinds_, so a later Find that enlarges it, or a rebuild,
    // invalidates what the caller holds.
    return kinds_[slot].found;
}

void ComponentIndex::Rebuild() {
    for (int slot : asked_) kinds_[slot].found.clear();
    for (const auto& scene : Engine::Get().loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) Walk(root);
    }
    built_ = version_;
    everBuilt_ = true;
    ++rebuilds_;
}

void ComponentIndex::Walk(GameObject* obj) {
    // Returning here skips the whole subtree, since children of an inactive object are inactive
    // too.
    if (!obj->activeInHierarchy()) return;
    for (const auto& c : obj->components()) {
        if (c->IsDestroyPending() || !c->enabled()) continue;
        for (int slot : KindsOf(*c)) {
            // Kinds an earlier engine listed have no list here until this one asks for them.
            if (static_cast<size_t>(slot) < kinds_.size() && kinds_[slot].cast) {
                // A component of several kinds lands in several lists, each time as the pointer
                // its own cast yields.
                kinds_[slot].found.push_back(kinds_[slot].cast->Apply(c.get()));
            }
        }
    }
    for (Transform* child : obj->transform()->children()) Walk(child->gameObject());
}

const std::vector<int>& ComponentIndex::KindsOf(const Component& c) { return ListedKinds::Of(c); }
