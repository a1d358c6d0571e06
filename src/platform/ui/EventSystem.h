#pragma once
// Routes the pointer to the UI. Each frame it finds the topmost raycast-target
// graphic under the pointer; a press goes to the element under the point where
// the pointer went down (Input::pressPosition): its nearest press
// handler up the hierarchy gets OnPointerDown, the nearest release handler
// OnPointerUp when the pointer is let go (wherever it is then), and the nearest
// click handler OnPointerClick if the release is over an element with the same
// click handler, or if the pointer has stayed within a tap's few pixels of where
// it went down (the element moved away under a still finger: a tap on something
// sliding in is a click on it). Hover sends enter and exit along the chain of ancestors.
//
// The UI does not consume the pointer: the game's own Input checks see every
// press too (they ask IsPointerOverGameObject when a press on the UI should not
// also act on the world). Mouse and touch are one pointer, the primary button.
//
// One per scene is enough; the first Canvas creates one when the scene has none.
#include <vector>

#include "platform/object/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerEventData.h"

class Canvas;
class Graphic;
class Scene;

class EventSystem : public Component {
public:
    static EventSystem* current() { return current_.get(); }
    // Makes sure some loaded scene has an event system; creates one in `scene` if not.
    static void Ensure(Scene* scene);

    // Raycast-target graphics under a screen point, topmost first: those of
    // screen-space canvases, then those of world-space canvases that the main
    // camera's ray through the point meets, nearest first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPosition);
    // The pointer is over a UI element that catches it.
    static bool IsPointerOverGameObject();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(Schema<EventSystem>& s);

private:
    static void CollectHits(const Canvas& canvas, Vector3 point, std::vector<Graphic*>& hits);
    void UpdateHover(GameObject* top);
    void Press(GameObject* top, Vector2 at);
    void Release(GameObject* top);

    PointerEventData pointer_;
    Ref<GameObject> upTarget_;     // the release handler of what the press landed on
    Ref<GameObject> clickTarget_;  // and its click handler
    std::vector<Ref<GameObject>> hovered_;
    bool seenPointer_ = false;
    static inline Ref<EventSystem> current_;
};
