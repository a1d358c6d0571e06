#pragma once
// A supply slot: keeps one piece waiting in `holder` and, each frame the
// holder is empty while stock remains, makes a new piece from the template
// `item` there and counts it off the stock. The label shows how many pieces
// the slot still offers, the waiting one included; at zero stock the holder
// stays empty and the label shows 0.
//
// A piece leaves the holder when a camera picks it up and moves it into the
// construction zone; the slot only watches whether its holder is empty. Each
// piece made here remembers the slot in its `hudParent`, so the free
// construction camera can give it back when the piece is deleted.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Label;
class Transform;
template <class T>
class Schema;

class ItemRecharger : public Component {
public:
    int initialItemNumber = 0;   // the stock when the level starts or the slot is reset
    int itemNumberLeft = 0;      // the stock left; the waiting piece is not part of it
    Ref<Label> TextItemLeft;     // shows how many pieces the slot still offers
    Ref<Transform> holder;       // where the waiting piece is placed
    Ref<GameObject> item;        // the piece template

    // Stock back to initialItemNumber and the waiting piece removed; the next
    // frames refill the holder.
    void ResetItem();

    void Start() override;
    void Update() override;
    void Validate() const override;

    static void Describe(Schema<ItemRecharger>& s);

private:
    void Show(int count);
};
