/*
 * Clicks a UI element named by its path, as a pointer would. The constructor does all the
 * searching: it finds the active object, tries points on its rectangle until the raycast reaches
 * it, and throws GestureError if none does. Step then only presses and releases at the stored
 * point, so an element that moves after construction is not followed.
 */
#include "platform/run/UiPressGesture.h"

#include <array>

#include "platform/run/ReplayError.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
// Walks up the parents, so a hit on a button's label counts as a hit on the button.
bool IsWithin(const GameObject* o, const GameObject* element) {
    for (; o; o = o->parentObject()) {
        if (o == element) return true;
    }
    return false;
}

// Where a world point of the element's canvas shows on the screen.
bool ToScreen(const Canvas& canvas, Vector3 world, Vector2& screen) {
    // Points of a screen-space canvas are already pixels; those of other canvases go through the
    // main camera.
    if (canvas.screenSpace()) {
        screen = world.xy();
        return true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 s = camera->WorldToScreenPoint(world);
    screen = s.xy();
    // A point behind the camera still gets x and y, so depth has to be tested as well.
    return s.z > 0;
}

bool OnScreen(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < Screen::width() && p.y < Screen::height(); }
}  // namespace

// Splits at the first slash: "HUD/Panel/Ok" looks for a root "HUD", then for "Panel/Ok" below it.
// Without a slash the whole path is the root's name. If one root of that name lacks an active
// match, the search goes on with the next.
GameObject* UiPressGesture::FindByPath(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& scene : Engine::Get().loadedScenes()) {
        for (GameObject* r : scene->GetRootGameObjects()) {
            if (r->name != root || !r->activeInHierarchy() || r->IsDestroyPending()) continue;
            GameObject* found = r;
            if (slash != std::string::npos) {
                Transform* t = r->transform()->Find(path.substr(slash + 1));
                found = t ? t->gameObject() : nullptr;
            }
            if (found && found->activeInHierarchy() && !found->IsDestroyPending()) return found;
        }
    }
    return nullptr;
}

bool UiPressGesture::ScreenPointOf(const GameObject& element, Vector2 uv, Vector2& screen) {
    const auto* rect = element.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::RootOf(&element);
    if (!rect || !canvas) return false;
    const std::array<Vector3, 4> c = rect->GetWorldCorners();  // bl, tl, tr, br
    // Adds shares of the bottom and left edges to the bottom-left corner, so turned rectangles
    // work too. With that corner at (100, 50) and a size of 200x40, uv (0.5, 0.5) gives (200, 70).
    const Vector3 world = c[0] + (c[3] - c[0]) * uv.x + (c[1] - c[0]) * uv.y;
    return ToScreen(*canvas, world, screen) && OnScreen(screen);
}

UiPressGesture::UiPressGesture(const std::string& path) {
    GameObject* element = FindByPath(path);
    if (!element) throw GestureError("press: no active object at '" + path + "'");
    if (!element->GetComponent<RectTransform>() || !Canvas::RootOf(element)) {
        throw GestureError("press: '" + path + "' is not on a UI canvas");
    }
    // The centre first, then a grid over the rectangle: the first point where
    // the topmost element under the pointer is this one or one of its children.
    constexpr int kGrid = 7;
    std::string covered;
    // Index -1 is the centre, 0 to 48 are the grid cells. The added half aims at the middle of a
    // cell: i = 8 is column 1, row 1, so u and v are 1.5/7, about 0.21.
    for (int i = -1; i < kGrid * kGrid; ++i) {
        const float u = i < 0 ? 0.5f : (0.5f + static_cast<float>(i % kGrid)) / kGrid;
        const float v = i < 0 ? 0.5f : (0.5f + static_cast<float>(i / kGrid)) / kGrid;
        Vector2 screen;
        if (!ScreenPointOf(*element, {u, v}, screen)) continue;
        const std::vector<Graphic*> hits = EventSystem::RaycastAll(screen);
        if (hits.empty()) continue;
        if (IsWithin(hits.front()->gameObject(), element)) {
            point_ = screen;
            return;
        }
        // Keeps the first covering object's name for the error message; it stays empty if no
        // visible point hits anything.
        if (covered.empty()) covered = hits.front()->gameObject()->name;
    }
    throw GestureError("press: '" + path + "' cannot be pressed on the screen" +
                       (covered.empty() ? std::string(" (no part of it catches the pointer)")
                                        : " (covered by '" + covered + "')"));
}

// Step 0 presses, step 1 releases and step 2 reports the end without touching the input, so the
// button is down for a frame in between.
bool UiPressGesture::Step(int step) {
    if (step > 1) return false;
    Input::MovePointer(point_);
    if (step == 0) Input::PressPointer(0);
    else Input::ReleasePointer(0);
    return true;
}
