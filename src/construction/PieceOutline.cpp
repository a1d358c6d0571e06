/*
 * Works out the rim's look afresh each frame from two inputs, the material the piece's mesh wears
 * and the `hovered` flag. LateUpdate combines them, and conflict wins when both hold.
 */
#include "construction/PieceOutline.h"

#include "construction/DragableItem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/schema/Schema.h"

void PieceOutline::Describe(Schema<PieceOutline>& s) {
    s.Field("rim", &PieceOutline::rim);
    s.Field("hoverMat", &PieceOutline::hoverMat);
    s.Field("conflictMat", &PieceOutline::conflictMat);
    s.Field("hovered", &PieceOutline::hovered);
}

void PieceOutline::Validate() const {
    if (!rim) throw FieldError("field 'rim': the outline needs its rim object");
}

void PieceOutline::Awake() { piece_ = GetComponent<DragableItem>(); }

bool PieceOutline::inConflict() const {
    const DragableItem* piece = piece_.get();
    // A missing matRed has to count as no conflict here, because a mesh with no material would
    // otherwise compare equal to it and show the rim.
    if (!piece || !piece->meshTarget || !piece->matRed) return false;
    return piece->meshTarget->sharedMaterial() == piece->matRed;
}

void PieceOutline::LateUpdate() {
    GameObject* r = rim.get();
    if (!r) return;
    const bool conflict = inConflict();
    const bool show = conflict || hovered;
    if (show) {
        if (auto* renderer = r->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(conflict ? conflictMat : hoverMat);
    }
    if (r->activeSelf() != show) r->SetActive(show);
}
