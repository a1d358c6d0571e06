/*
 * Each frame Update asks PickLayers for a mask, casts the pointer's ray with it and passes the
 * outline found, or null, to SetHovered. A mask of 0 skips the cast, so the highlight goes out by
 * the same path. SetHovered alone changes the flags, clearing the old outline before lighting the
 * new one.
 */
#include "cameras/PieceHover.h"

#include "cameras/CameraController.h"
#include "cameras/CameraControllerTrack.h"
#include "cameras/CameraTools.h"
#include "construction/DragableItem.h"
#include "construction/PieceOutline.h"
#include "construction/PointerRay.h"
#include "level/GameManager.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/schema/Schema.h"

void PieceHover::Describe(Schema<PieceHover>&) {}

int PieceHover::PickLayers() const {
    if (Input::GetMouseButton(0)) return 0;
    if (const auto* track = GetComponent<CameraControllerTrack>()) {
        const GameManager* level = GameManager::Instance.get();
        if (!level || level->gameEnded || track->inGame || track->touchedObject || track->rotating) return 0;
    } else if (const auto* free = GetComponent<CameraController>()) {
        if (free->inGame || free->touchedObject) return 0;
    }
    // With neither camera on this object, this also yields 0.
    return CameraTools::PieceLayers(*gameObject());
}

void PieceHover::SetHovered(PieceOutline* outline) {
    if (hovered_.get() == outline) return;
    if (PieceOutline* old = hovered_.get()) old->hovered = false;
    hovered_ = outline;
    if (outline) outline->hovered = true;
}

void PieceHover::Update() {
    const int layers = PickLayers();
    const Camera* camera = PointerRay::MainCamera();
    PieceOutline* found = nullptr;
    if (layers && camera) {
        if (DragableItem* piece = CameraTools::PieceUnder(PointerRay::Through(*camera, Input::mousePosition()), layers)) {
            // A piece without an outline gives null, which clears the previous highlight.
            found = piece->GetComponent<PieceOutline>();
        }
    }
    SetHovered(found);
}

// Update no longer runs once disabled, so the rim would otherwise stay lit.
void PieceHover::OnDisable() { SetHovered(nullptr); }
