#pragma once
// The rim around a piece: a slightly larger copy of its slab behind it
// (`rim`, a child), shown while the piece is in conflict, in a dark outline
// colour, so that a conflict never shows by colour alone, and while the
// pointer hovers over the piece before it is picked up. Hidden otherwise.
// Follows the piece's look each frame; the hover comes from the camera's
// PieceHover.
#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class DragableItem;
class Material;
template <class T>
class Schema;

class PieceOutline : public Component {
public:
    Ref<GameObject> rim;                    // the outline object, inactive until needed
    std::shared_ptr<Material> hoverMat;     // the rim's look under the pointer
    std::shared_ptr<Material> conflictMat;  // the rim's look in conflict
    bool hovered = false;                   // the pointer is over the piece (written each frame)

    bool inConflict() const;

    void Awake() override;
    void LateUpdate() override;
    void Validate() const override;
    static void Describe(Schema<PieceOutline>& s);

private:
    Ref<DragableItem> piece_;
};
