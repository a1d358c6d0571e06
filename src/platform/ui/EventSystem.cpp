#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/math/Ray.h"
#include "platform/object/ComponentIndex.h"
#include "platform/object/KindCast.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectTransform.h"

void EventSystem::Describe(Schema<EventSystem>&) {}

namespace {

// How far, in pixels, a pointer may wander between press and release and still be a tap.
constexpr float kTapSlop = 10;

template <class Handler>
bool Handles(const GameObject* obj) {
    for (const auto& c : obj->components()) {
        if (c->isActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The nearest object from `start` up the hierarchy that handles the event.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parentObject()) {
        if (Handles<Handler>(o)) return o;
    }
    return nullptr;
}

// Every handler on the object; handlers may destroy or deactivate anything.
template <class Handler, class Call>
void Execute(GameObject* obj, Call&& call) {
    if (!obj) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : obj->components()) {
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled() && !c->IsDestroyPending()) call(*dynamic_cast<Handler*>(c));
    }
}

std::vector<GameObject*> Chain(GameObject* top) {
    std::vector<GameObject*> chain;
    for (GameObject* o = top; o; o = o->parentObject()) chain.push_back(o);
    return chain;
}

}  // namespace

void EventSystem::Ensure(Scene* scene) {
    if (current_) return;
    for (const auto& s : Engine::Get().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->GetComponentInChildren<EventSystem>(true)) return;
        }
    }
    GameObject::Create("EventSystem", scene)->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    if (!current_) current_ = this;
}

void EventSystem::OnDisable() {
    if (current_ == this) current_ = nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<Graphic*> hits;
    const std::uint64_t ask = RectTransform::NewAsk();
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Screen-space canvases lie over the world: they come first, the topmost first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if ((*c)->screenSpace()) CollectHits(**c, Vector3(screenPosition), ask, hits);
    }
    // World-space canvases where the pointer's ray meets them, the nearest first.
    const Camera* camera = Camera::main();
    if (!camera) return hits;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPosition));
    std::vector<std::pair<float, Canvas*>> met;
    for (Canvas* c : canvases) {
        if (c->screenSpace()) continue;
        const Vector3 normal = c->transform()->forward();
        const float facing = Vector3::Dot(normal, ray.direction);
        if (std::fabs(facing) < 1e-6f) continue;  // seen edge-on
        const float distance = Vector3::Dot(c->transform()->position() - ray.origin, normal) / facing;
        if (distance >= 0) met.emplace_back(distance, c);
    }
    std::stable_sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, c] : met) CollectHits(*c, ray.GetPoint(distance), ask, hits);
    return hits;
}

void EventSystem::CollectHits(const Canvas& canvas, Vector3 point, std::uint64_t ask, std::vector<Graphic*>& hits) {
    const std::vector<Graphic*> graphics = canvas.GraphicsInOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
        if (!(*g)->raycastTarget || !CanvasGroup::BlocksRaycastsAt((*g)->gameObject())) continue;
        if ((*g)->HitTest(point, ask)) hits.push_back(*g);
    }
}

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::mousePosition().xy()).empty(); }

void EventSystem::Update() {
    if (!current_) current_ = this;
    if (current_ != this) return;
    const Vector2 position = Input::mousePosition().xy();
    pointer_.delta = seenPointer_ ? position - pointer_.position : Vector2{};
    pointer_.position = position;
    seenPointer_ = true;
    GameObject* top = TopUnderPointer(position);
    pointer_.pointerCurrentRaycast = top;
    Ref<EventSystem> self(this);
    UpdateHover(top);
    if (!self) return;
    if (Input::GetMouseButtonDown(0)) {
        // The press lands where the pointer went down, which a quick flick fed before
        // this frame has already left.
        const Vector2 at = Input::pressPosition();
        GameObject* pressed = top;
        if (at.x != position.x || at.y != position.y) {
            const std::vector<Graphic*> under = RaycastAll(at);
            pressed = under.empty() ? nullptr : under.front()->gameObject();
        }
        Press(pressed, at);
    }
    if (!self) return;
    if (Input::GetMouseButtonUp(0)) Release(pointer_.pointerCurrentRaycast.get());
}

EventSystem::HitView EventSystem::LookAt(Vector2 position) {
    HitView v;
    v.position = position;
    v.structure = ComponentIndex::version();
    v.layout = RectTransform::layoutVersion();
    bool world = false;
    for (const Canvas* c : Canvas::RootCanvases()) {
        v.canvases.emplace_back(c, c->sortingOrder * 2 + (c->screenSpace() ? 0 : 1));
        world = world || !c->screenSpace();
    }
    if (const Camera* camera = world ? Camera::main() : nullptr) {
        v.camera = camera;
        v.ray = camera->ScreenPointToRay(Vector3(position));
    }
    return v;
}

GameObject* EventSystem::TopUnderPointer(Vector2 position) {
    // A press, a hold or a release always looks again; a still pointer over a still UI
    // finds what it found last frame. Game code may have moved a rectangle this frame
    // before the canvas laid it out, so the rectangles are compared as they stand.
    HitView view = LookAt(position);
    bool same = seenValid_ && view == seen_ && !Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) &&
                !Input::GetMouseButtonUp(0) && (seenTop_ || !seenHadTop_);
    if (same) {
        for (void* r : GameObject::FindAllOfKind(KindOf<RectTransform>())) {
            if (static_cast<RectTransform*>(r)->ChangedSincePlaced()) {
                same = false;
                break;
            }
        }
    }
    if (same) return seenTop_.get();
    // Graphics and canvas groups are listed so that turning one on or off counts as a change above.
    GameObject::FindAllOfKind(KindOf<Graphic>());
    GameObject::FindAllOfKind(KindOf<CanvasGroup>());
    const std::vector<Graphic*> hits = RaycastAll(position);
    GameObject* top = hits.empty() ? nullptr : hits.front()->gameObject();
    seen_ = std::move(view);
    seenValid_ = true;
    seenTop_ = top;
    seenHadTop_ = top != nullptr;
    return top;
}

void EventSystem::UpdateHover(GameObject* top) {
    const std::vector<GameObject*> now = Chain(top);
    std::vector<Ref<GameObject>> before = std::move(hovered_);
    hovered_.assign(now.begin(), now.end());
    for (auto& old : before) {
        GameObject* o = old.get();
        if (o && std::find(now.begin(), now.end(), o) == now.end()) {
            Execute<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
    }
    for (GameObject* o : now) {
        const bool wasHovered = std::any_of(before.begin(), before.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
        if (!wasHovered) Execute<IPointerEnterHandler>(o, [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void EventSystem::Press(GameObject* top, Vector2 at) {
    // Who hears the release and the click is settled now, by what the press landed on.
    upTarget_ = FindHandler<IPointerUpHandler>(top);
    clickTarget_ = FindHandler<IPointerClickHandler>(top);
    pointer_.pressPosition = at;
    pointer_.eligibleForClick = clickTarget_.get() != nullptr;
    GameObject* down = FindHandler<IPointerDownHandler>(top);
    pointer_.pointerPress = down ? down : clickTarget_.get();
    Execute<IPointerDownHandler>(down, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Release(GameObject* top) {
    const Ref<GameObject> up = upTarget_, click = clickTarget_;
    upTarget_ = clickTarget_ = nullptr;
    Execute<IPointerUpHandler>(up.get(), [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // A tap is a click of what it pressed even when that element slid or grew away from
    // under a finger that stayed put (a notification arriving, a panel opening).
    const bool tapped = (pointer_.position - pointer_.pressPosition).magnitude() <= kTapSlop;
    if (pointer_.eligibleForClick && click && (tapped || click.get() == FindHandler<IPointerClickHandler>(top))) {
        Execute<IPointerClickHandler>(click.get(), [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
}
