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
//
// A slot with a `slotFrame` (a cell of the HUD's slot bar) stands, each frame
// after the camera has moved, at the world point under the centre of that
// cell, at the distance ahead of the camera where the cell spans frameHeight
// world units: its piece and its count stay together, and the piece fills the
// same share of its cell, at every shape of screen, field of view and depth of
// the camera. While the cell is hidden (the player drives), so is the holder.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Label;
class RectTransform;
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
    Ref<RectTransform> slotFrame;  // the bar's cell the slot shows in; none: it stays where the scene put it
    float frameHeight = 4;         // world units the cell spans where the slot stands

    // Stock back to initialItemNumber and the waiting piece removed; the next
    // frames refill the holder.
    void ResetItem();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Validate() const override;

    static void Describe(Schema<ItemRecharger>& s);

private:
    void Show(int count);
};
