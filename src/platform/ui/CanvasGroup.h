#pragma once
// Fades, locks or hides a whole UI subtree from the pointer: alpha multiplies
// every graphic below; interactable false dims and locks every control below;
// blocksRaycasts false lets the pointer pass through the subtree.
#include "platform/object/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups on an object and its ancestors add up to.
    static float AlphaOf(const GameObject* obj);
    static bool InteractableAt(const GameObject* obj);
    static bool BlocksRaycastsAt(const GameObject* obj);

    static void Describe(Schema<CanvasGroup>& s);
};
