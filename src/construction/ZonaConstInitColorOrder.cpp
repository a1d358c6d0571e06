/*
 * Sorts the zone's children by world x, then walks them once in that order to name and colour
 * them. The sorted list is stored before the palette is checked, so elemsByX is filled even when
 * there are no colours, while names and colours then stay as they were.
 */
#include "construction/ZonaConstInitColorOrder.h"

#include <algorithm>
#include <string>

#include "construction/DragableItem.h"
#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"

void ZonaConstInitColorOrder::Describe(Schema<ZonaConstInitColorOrder>& s) {
    s.Field("i", &ZonaConstInitColorOrder::i);
    s.Field("elemsNormal", &ZonaConstInitColorOrder::elemsNormal);
    s.Field("elemsByX", &ZonaConstInitColorOrder::elemsByX);
}

void ZonaConstInitColorOrder::Start() {
    std::vector<GameObject*> pieces;
    for (Transform* child : transform()->children()) pieces.push_back(child->gameObject());
    std::stable_sort(pieces.begin(), pieces.end(), [](const GameObject* a, const GameObject* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    elemsByX.assign(pieces.begin(), pieces.end());
    GameManager* level = GameManager::Instance.get();
    if (!level || level->pieceColors.empty()) {
        Log::Error("construction zone '" + gameObject()->name + "': the level controller has no piece colours");
        return;
    }
    const std::vector<Color>& palette = level->pieceColors;
    for (size_t k = 0; k < pieces.size(); ++k) {
        pieces[k]->name = std::to_string(k);
        if (DragableItem* piece = pieces[k]->GetComponent<DragableItem>()) {
            piece->colornum = palette[i];
            piece->SetMatNormal();
        }
        // The cursor also moves on past a child without a DragableItem, so a colour follows the
        // place in the order: with three colours and i starting at 0, children 0 to 4 stand at
        // colours 0, 1, 2, 0, 1.
        i += 1;
        if (i >= static_cast<int>(palette.size())) i = 0;
    }
}
