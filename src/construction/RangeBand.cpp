/*
 * Lays two quads along the track while a piece is being dragged. Each frame LateUpdate settles
 * whether they show, then turns the piece's allowed range and collider bounds into left and right
 * world edges, which Place converts into a centre and a scale. It needs a live GameManager.
 */
#include "construction/RangeBand.h"

#include <algorithm>

#include "construction/DragableItem.h"
#include "level/GameManager.h"
#include "platform/core/Assert.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/schema/Schema.h"

void RangeBand::Describe(Schema<RangeBand>& s) {
    s.Field("band", &RangeBand::band);
    s.Field("keepOut", &RangeBand::keepOut);
    s.Field("height", &RangeBand::height);
    s.Field("depth", &RangeBand::depth);
}

void RangeBand::Validate() const {
    if (!band || !keepOut) throw FieldError("fields 'band' and 'keepOut': both quads are needed");
}

void RangeBand::Place(Transform& quad, float x0, float x1, float y, float h, float z) {
    quad.SetPosition({(x0 + x1) / 2, y, z});
    // The floor keeps the width positive when the edges meet or cross: x0 = 3 and x1 = 1 give a
    // width of 0.01, not -2.
    quad.SetLocalScale({std::max(x1 - x0, 0.01f), h, 1});
}

void RangeBand::LateUpdate() {
    const GameManager* level = GameManager::Instance.get();
    HAYRIDE_ASSERT(level);  // the band belongs to a level's building view
    GameObject* held = level->lastTouchedObject.get();
    const DragableItem* piece = held ? held->GetComponent<DragableItem>() : nullptr;
    const bool show = piece && piece->Drag && piece->isActiveAndEnabled();
    if (band->gameObject()->activeSelf() != show) band->gameObject()->SetActive(show);
    if (keepOut->gameObject()->activeSelf() != show) keepOut->gameObject()->SetActive(show);
    if (!show) return;
    const auto [lo, hi] = piece->AllowedRange();
    const float x = piece->transform()->position().x;
    const Bounds box = piece->_col->bounds();
    const float left = x - box.min().x;   // from the body's x to its left edge
    const float right = box.max().x - x;  // and to its right edge
    const float y = piece->transform()->position().y;
    // AllowedRange limits the piece's x, not its edges, so each end is widened by the reach on its
    // own side. With a range of 10 to 20 and a piece at x = 12 whose box runs from 11 to 14, left
    // is 1, right is 2 and the band runs from 9 to 22.
    Place(*band, lo - left, hi + right, y, height, depth);
    const float ref = level->KeepOutPoint().x;
    Place(*keepOut, ref, ref + DragableItem::kKeepOut, y, height, depth);
}
