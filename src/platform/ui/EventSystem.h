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
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Ray.h"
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
    // Everything the hit test under a still pointer reads, short of walking the graphics:
    // while it is the same, so is the element under the pointer.
    struct HitView {
        Vector2 position;
        std::uint64_t structure = 0;  // objects, components and their order (ComponentIndex)
        std::uint64_t layout = 0;     // where and how large the rectangles are
        std::vector<std::pair<const Canvas*, int>> canvases;  // the root canvases, their order and mode
        const void* camera = nullptr;  // the main camera's ray through the pointer, for world-space canvases
        Ray ray;
        bool operator==(const HitView& o) const {
            return position == o.position && structure == o.structure && layout == o.layout &&
                   canvases == o.canvases && camera == o.camera && ray.origin == o.ray.origin &&
                   ray.direction == o.ray.direction;
        }
    };
    static HitView LookAt(Vector2 position);
    // The topmost raycast-target element under the pointer, tested again only when needed.
    GameObject* TopUnderPointer(Vector2 position);
    static void CollectHits(const Canvas& canvas, Vector3 point, std::uint64_t ask, std::vector<Graphic*>& hits);
    void UpdateHover(GameObject* top);
    void Press(GameObject* top, Vector2 at);
    void Release(GameObject* top);

    PointerEventData pointer_;
    Ref<GameObject> upTarget_;     // the release handler of what the press landed on
    Ref<GameObject> clickTarget_;  // and its click handler
    std::vector<Ref<GameObject>> hovered_;
    bool seenPointer_ = false;
    HitView seen_;           // what the last hit test under the pointer read
    bool seenValid_ = false;
    Ref<GameObject> seenTop_;  // and what it found
    bool seenHadTop_ = false;  // (found something, which may since have been destroyed)
    static inline Ref<EventSystem> current_;
};
