/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one yes or no,
 * through a single walk up the hierarchy.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/schema/Schema.h"

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
    s.Field("alpha", &CanvasGroup::alpha);
    s.Field("interactable", &CanvasGroup::interactable);
    s.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace {
template <class F>
bool EveryGroup(const GameObject* obj, F&& test) {
    for (const GameObject* o = obj; o; o = o->parentObject()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // Disabled groups are ignored, the first failing one ends the walk, and no groups at
            // all means true.
            if (g->enabled() && !test(*g)) return false;
        }
    }
    return true;
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1;
    EveryGroup(obj, [&a](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
    return EveryGroup(obj, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* obj) {
    return EveryGroup(obj, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}
