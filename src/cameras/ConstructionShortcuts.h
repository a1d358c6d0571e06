#pragma once
// Keyboard and mouse-wheel shortcuts of the building view, beside the camera
// (CameraControllerTrack or CameraController on the same object):
//
//   - Q and E, or the mouse wheel, turn the held or selected piece by
//     `turnStep` degrees (Q and wheel up counter-clockwise), through
//     GameManager::Rotating and EndRotating as the rotation wheel does;
//   - Ctrl+Z or U puts the last moved piece back where it was before that
//     move (MoveHistory), while no piece is held.
//
// With the free construction camera the selected piece is the one it picked
// last, which this hands to GameManager::lastTouchedObject for the turns.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class DragableItem;
class GameManager;
template <class T>
class Schema;

class ConstructionShortcuts : public Component {
public:
    float turnStep = 15;  // degrees per key press or wheel notch

    void Update() override;
    static void Describe(Schema<ConstructionShortcuts>& s);

private:
    // The building view takes input now; `held` tells whether a piece is held.
    bool Building(bool& held) const;
    DragableItem* SelectedPiece(GameManager& level) const;
    void Turn(GameManager& level, DragableItem& piece, float degrees, bool held);
};
