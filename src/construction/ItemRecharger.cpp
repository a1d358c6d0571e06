#include "construction/ItemRecharger.h"

#include <cmath>
#include <string>

#include "construction/DragableItem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
// Closer than this (world units) to its place, a slot is left where it is.
constexpr float kStill = 1e-3f;
}  // namespace

void ItemRecharger::Describe(Schema<ItemRecharger>& s) {
    s.Field("initialItemNumber", &ItemRecharger::initialItemNumber);
    s.Field("itemNumberLeft", &ItemRecharger::itemNumberLeft);
    s.Field("TextItemLeft", &ItemRecharger::TextItemLeft);
    s.Field("holder", &ItemRecharger::holder);
    s.Field("item", &ItemRecharger::item);
    s.Field("slotFrame", &ItemRecharger::slotFrame);
    s.Field("frameHeight", &ItemRecharger::frameHeight);
    s.Operation("ResetItem", &ItemRecharger::ResetItem);
}

// Update instantiates item without checking it, so a missing template has to be refused here. The
// label is optional: Show does nothing without one.
void ItemRecharger::Validate() const {
    if (initialItemNumber < 0) throw FieldError("field 'initialItemNumber': the stock cannot be negative");
    if (!holder) throw FieldError("field 'holder': a supply slot needs a holder for its waiting piece");
    if (!item) throw FieldError("field 'item': a supply slot needs a piece template");
}

void ItemRecharger::Show(int count) {
    if (Label* label = TextItemLeft.get()) label->text = std::to_string(count);
}

void ItemRecharger::Start() {
    itemNumberLeft = initialItemNumber;
    Show(itemNumberLeft + 1);
}

void ItemRecharger::Update() {
    Transform* h = holder.get();
    if (!h || h->childCount() > 0) return;  // a slot whose holder is gone offers nothing
    if (itemNumberLeft >= 1) {
        GameObject* piece = Object::Instantiate(item.get(), h);
        if (auto* d = piece->GetComponent<DragableItem>()) {
            d->hudParent = gameObject();
            d->SetMatNormal();  // shown in its own colour while it waits
        }
        // Shown before the count drops, so the piece just made is included: a stock of 3 shows 3
        // and leaves 2.
        Show(itemNumberLeft);
        itemNumberLeft -= 1;
    } else {
        // The last piece left the label at 1 and the stock at 0; once it is taken, this brings the
        // label to 0.
        Show(itemNumberLeft);
    }
}

// The camera takes its pose in its own late update, which runs before those of
// the objects below it, the slots among them.
void ItemRecharger::LateUpdate() {
    const RectTransform* frame = slotFrame.get();
    const Camera* camera = Camera::main();
    if (!frame || !camera) return;
    // With its cell hidden (the player drives) the waiting piece hides too.
    const bool shown = frame->gameObject()->activeInHierarchy();
    if (Transform* h = holder.get(); h && h->gameObject()->activeSelf() != shown) h->gameObject()->SetActive(shown);
    if (!shown) return;
    const auto corners = frame->GetWorldCorners();
    const float cellPixels = std::fabs(corners[2].y - corners[0].y);
    if (cellPixels <= 0) return;
    // The view's height at distance d is 2 d tan(fov / 2); the cell takes cellPixels of its pixels.
    const float halfView = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float depth = frameHeight * static_cast<float>(camera->pixelHeight()) / (2 * halfView * cellPixels);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // Moved only when it must: a move wakes the waiting piece's body.
    const Vector3 place = camera->ScreenToWorldPoint({centre.x, centre.y, depth});
    if ((place - transform()->position()).sqrMagnitude() > kStill * kStill) transform()->SetPosition(place);
}

void ItemRecharger::ResetItem() {
    itemNumberLeft = initialItemNumber;
    Show(initialItemNumber + 1);
    Transform* h = holder.get();
    if (h && h->childCount() > 0) Object::Destroy(h->GetChild(0)->gameObject());
}
