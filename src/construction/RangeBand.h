#pragma once
// While a piece is held, a faint band on the track shows where it may go:
// `band` spans the x range the piece's body can cover (its stretch, less the
// keep-out before the reference point, widened by the piece's half width),
// and `keepOut` the 5 units ahead of the reference point that no piece may
// enter. Both sit just behind the pieces at the held piece's height and
// hide when nothing is held. Reads the held piece from
// GameManager::lastTouchedObject.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Transform;
template <class T>
class Schema;

class RangeBand : public Component {
public:
    Ref<Transform> band;     // a quad, scaled and placed here
    Ref<Transform> keepOut;  // a quad, scaled and placed here
    float height = 4;        // world units the band spans around the piece
    float depth = 0.8f;      // z of the band, behind the pieces

    void LateUpdate() override;
    void Validate() const override;
    static void Describe(Schema<RangeBand>& s);

private:
    static void Place(Transform& quad, float x0, float x1, float y, float h, float z);
};
