#pragma once
// Highlights the piece under the pointer before it is picked up: in the
// building view of the camera beside it (CameraControllerTrack or
// CameraController on the same object), while the pointer is up, the pick
// ray finds a piece and that piece's PieceOutline shows its hover rim. The
// level camera picks on GameManager::layerObjetos, the free construction
// camera on the default ray-cast layers, as their pick-ups do.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class PieceOutline;
template <class T>
class Schema;

class PieceHover : public Component {
public:
    void Update() override;
    void OnDisable() override;
    static void Describe(Schema<PieceHover>& s);

    const PieceOutline* hovered() const { return hovered_.get(); }

private:
    // The pick layers while the building view takes the pointer, or 0 when it does not.
    int PickLayers() const;
    void SetHovered(PieceOutline* outline);

    Ref<PieceOutline> hovered_;
};
