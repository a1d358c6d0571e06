#include "menus/MapScroller.h"

#include <algorithm>

#include "menus/MainMenuController.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void MapScroller::Describe(Schema<MapScroller>& s) {
    s.Field("keySpeed", &MapScroller::keySpeed);
    s.Field("wheelStep", &MapScroller::wheelStep);
}

Vector2 MapScroller::Clamp(Vector2 position) const {
    const RectTransform* map = GetComponent<RectTransform>();
    const RectTransform* screen = map ? map->parentRect() : nullptr;
    if (!screen) return position;
    // Centred on its parent, the map may move until one of its edges meets the screen's.
    const Vector2 slack = (map->rect().size() - screen->rect().size()) * 0.5f;
    return {std::clamp(position.x, -std::max(0.f, slack.x), std::max(0.f, slack.x)),
            std::clamp(position.y, -std::max(0.f, slack.y), std::max(0.f, slack.y))};
}

void MapScroller::StopAutoPan() {
    if (MainMenuController* menu = MainMenuController::Instance.get()) menu->StopPan();
}

void MapScroller::Move(Vector2 delta) {
    RectTransform* map = GetComponent<RectTransform>();
    if (!map) return;
    StopAutoPan();
    map->anchoredPosition = Clamp(map->anchoredPosition + delta);
}

void MapScroller::Update() {
    if (AdPlaceholder::IsAnyOpen()) {
        dragging_ = false;
        return;
    }
    const Canvas* canvas = Canvas::RootOf(gameObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    const Vector2 pointer = Input::mousePosition().xy();

    // A drag only when the press lands on the map itself, not on a pin or a panel over it.
    // It is judged where the press went down: a quick flick may have moved the pointer on,
    // and even let go, before the frame that sees the press.
    if (Input::GetMouseButtonDown(0)) {
        const Vector2 pressedAt = Input::pressPosition();
        const std::vector<Graphic*> hits = EventSystem::RaycastAll(pressedAt);
        dragging_ = !hits.empty() && hits.front()->gameObject() == gameObject();
        lastPointer_ = pressedAt;
    }
    if (dragging_ && Input::GetMouseButton(0)) {
        const Vector2 moved = pointer - lastPointer_;
        lastPointer_ = pointer;
        if (moved.x != 0 || moved.y != 0) Move(moved * (1 / scale));
    } else {
        dragging_ = false;
    }

    Vector2 keys;
    if (Input::GetKey(KeyCode::LeftArrow)) keys.x += 1;  // the view goes left: the map moves right
    if (Input::GetKey(KeyCode::RightArrow)) keys.x -= 1;
    if (Input::GetKey(KeyCode::UpArrow)) keys.y -= 1;
    if (Input::GetKey(KeyCode::DownArrow)) keys.y += 1;
    if (keys.x != 0 || keys.y != 0) Move(keys * (keySpeed * Time::unscaledDeltaTime()));

    // A notch away from the player scrolls the view up (the map down), as a page scrolls.
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) Move(Vector2{-wheel.x, -wheel.y} * wheelStep);
}

void MapScroller::LateUpdate() {
    RectTransform* map = GetComponent<RectTransform>();
    if (!map) return;
    const Vector2 kept = Clamp(map->anchoredPosition);
    if (kept.x != map->anchoredPosition.x || kept.y != map->anchoredPosition.y) map->anchoredPosition = kept;
}
