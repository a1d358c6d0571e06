#include "construction/ItemRecharger.h"

#include <string>

#include "construction/DragableItem.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Label.h"

void ItemRecharger::Describe(Schema<ItemRecharger>& s) {
    s.Field("initialItemNumber", &ItemRecharger::initialItemNumber);
    s.Field("itemNumberLeft", &ItemRecharger::itemNumberLeft);
    s.Field("TextItemLeft", &ItemRecharger::TextItemLeft);
    s.Field("holder", &ItemRecharger::holder);
    s.Field("item", &ItemRecharger::item);
    s.Operation("ResetItem", &ItemRecharger::ResetItem);
}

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
        Show(itemNumberLeft);
        itemNumberLeft -= 1;
    } else {
        Show(itemNumberLeft);
    }
}

void ItemRecharger::ResetItem() {
    itemNumberLeft = initialItemNumber;
    Show(initialItemNumber + 1);
    Transform* h = holder.get();
    if (h && h->childCount() > 0) Object::Destroy(h->GetChild(0)->gameObject());
}
