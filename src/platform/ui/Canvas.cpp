/*
 * Scales UI to the window, finds the outermost canvases and lays out their elements. Each frame
 * LateUpdate lets only a root canvas run Layout, which covers nested canvases too, as they are
 * part of its hierarchy. RootCanvases and GraphicsInOrder list from back to front, so a search for
 * the topmost element has to walk them in reverse.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/schema/Schema.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("renderMode", &Canvas::renderMode);
    s.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    s.Field("referenceResolution", &Canvas::referenceResolution);
    s.Field("screenMatchMode", &Canvas::screenMatchMode);
    s.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    s.Field("scaleFactor", &Canvas::scaleFactor);
    s.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() const {
    if (!screenSpace()) return 1;
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1;
    const Vector2 screen = Screen::size();
    // Sizes of zero or less give 1, which keeps the divisions and logarithms below valid and the
    // result above zero for size() to divide by.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        // The smaller ratio wins: a 2560x720 window over a 1280x720 reference gives min(2, 1) = 1,
        // so the canvas is 2560x720 units.
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // For that same window the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41, where a
    // plain average would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject()->parentObject(); o; o = o->parentObject()) {
        // A disabled canvas above does not count, so turning an outer canvas off makes the nested
        // ones roots.
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

Vector2 Canvas::size() const {
    if (screenSpace() && isRootCanvas()) return Screen::size() / ScaleFactor();
    const RectTransform* r = GetComponent<RectTransform>();
    return r ? r->rect().size() : Vector2{};
}

std::vector<Graphic*> Canvas::GraphicsInOrder() const {
    std::vector<GameObject*> objects;
    gameObject()->CollectHierarchy(false, objects);
    std::vector<Graphic*> out;
    for (GameObject* o : objects) {
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (g->enabled()) out.push_back(g);
        }
    }
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (c->isRootCanvas()) roots.push_back(c);
    }
    // The stable sort keeps canvases of equal sortingOrder in the order they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

Canvas* Canvas::RootOf(const GameObject* obj) {
    Canvas* root = nullptr;
    for (const GameObject* o = obj; o; o = o->parentObject()) {
        // The climb goes on to the top, each enabled canvas replacing the last, so the outermost
        // remains.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    // A canvas is all a scene needs for working UI: the pointer routing comes with the first one.
    EventSystem::Ensure(gameObject()->scene());
}

void Canvas::LateUpdate() {
    if (isRootCanvas()) Layout();
}

void Canvas::Layout() {
    std::vector<GameObject*> objects;
    gameObject()->CollectHierarchy(false, objects);
    // Sizes first: a label that fits its text changes the rectangles below it.
    for (GameObject* o : objects) {
        for (Label* label : o->GetComponents<Label>()) {
            if (label->enabled()) label->FitToText();
        }
    }
    // Each rectangle is placed again only when it or what it hangs from changed.
    static std::uint64_t passes = 0;
    // The counter is shared by all canvases, so no two layouts use the same pass number.
    const std::uint64_t pass = ++passes;
    for (GameObject* o : objects) {
        if (RectTransform* r = o->GetComponent<RectTransform>()) r->Place(pass);
    }
}
