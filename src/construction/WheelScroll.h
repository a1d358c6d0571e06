#pragma once
// The rotation wheel of the piece HUD. The press handlers of its two halves
// call BeginDrag(isTop); while the drag lasts, each frame the wheel turns to
// face the pointer and passes its angle to GameManager::Rotating, which turns
// the selected piece to match; the release handler calls EndDrag, which ends
// the rotation through GameManager::EndRotating. A wheel hidden during a drag
// (the HUD switched away under the finger) ends the drag there, as its release
// would: the release handler of a hidden wheel never hears the pointer let go.
//
// The angle is atan2(dir.x, dir.y) in degrees, negated, where dir is the
// pointer minus the wheel's centre on the screen (pixels), reversed when the
// drag began on the upper half: a press on the lower half with the pointer
// straight right of the centre gives -90, straight above gives 0.
//
// The wheel stays up for a while beside the last piece touched, over whatever
// lies there: a press on it where a piece lies under it (what the camera's
// pick ray meets first is a piece) goes to that piece and begins no turn.
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Image;
template <class T>
class Schema;

class WheelScroll : public Component {
public:
    Ref<Image> Wheel;          // the wheel's picture
    bool isRotating = false;   // a drag is in progress
    bool isTopTouched = false;  // the drag began on the upper half
    Vector2 dir;               // pointer minus the wheel's centre, screen pixels
    float angle = 0;           // the wheel's angle, degrees

    void BeginDrag(bool isTop);
    void EndDrag();

    void Update() override;
    void OnDisable() override;
    void Validate() const override;
    static void Describe(Schema<WheelScroll>& s);

private:
    Vector2 CentreOnScreen() const;
    static bool PressReachesAPiece();
};
