#include "runhooks/PieceGestures.h"

#include <cmath>

#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "construction/PointerRay.h"
#include "construction/WheelScroll.h"
#include "level/GameManager.h"
#include "platform/run/ReplayError.h"
#include "platform/core/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {
constexpr int kSettle = 45;   // frames for the view to reach the building view
constexpr int kGrabMost = 10;  // frames at most waiting, pressed, for the piece to be taken up
constexpr int kTravel = 40;   // frames of the move itself
constexpr int kArrive = 12;   // frames holding still at the target

Vector2 Screen(Vector3 world) {
    const Camera* camera = PointerRay::MainCamera();
    if (!camera) throw GestureError("piece step: no camera");
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool DrivingView() {
    const GameManager* level = GameManager::Instance.get();
    const CameraControllerTrack* track = level ? level->cameraControllerTrack.get() : nullptr;
    return track && track->inGame;
}

// The piece follows the pointer's point on the drag surface with the offset it was taken
// with, read in the first physics step of the hold, through the camera of that moment. So
// the finger rests on the piece until that step has run (a pointer already on its way
// would put the piece short of the target by a step of the way), and every aim, the
// last one at the release included, goes through the camera as it is when the piece
// reads it: while the view scrolls at the screen's edge, or towards a target off the
// screen, an aim of the frame before would put the piece where the view was.
class DragGesture final : public PointerGesture {
public:
    DragGesture(DragableItem& piece, Vector2 to) : piece_(&piece), to_(to), tap_(DrivingView()) {}

    bool Step(int step) override {
        DragableItem* piece = piece_.get();
        if (!piece) throw GestureError("drag: the piece has gone");
        int k = step;
        if (tap_) {
            if (k == 0) Down(Screen(piece->transform()->position()));
            if (k == 1) Input::ReleasePointer();
            if (k < kSettle) return true;
            k -= kSettle;
        }
        if (k == 0) {
            Down(Screen(piece->transform()->position()));
            return true;
        }
        if (travelFrom_ < 0) {
            const bool taken = piece->Drag && !piece->positionate;
            if (!taken && k < kGrabMost) {
                Input::MovePointer(Screen(piece->transform()->position()));
                return true;
            }
            travelFrom_ = k;
            from_ = piece->transform()->position().xy();
        }
        const int m = k - travelFrom_ + 1;
        if (m > kTravel + kArrive + 1) return false;
        const float t = std::min(1.f, static_cast<float>(m) / kTravel);
        const Vector2 p = from_ + (to_ - from_) * t;
        Input::MovePointer(Screen({p.x, p.y, 0}));
        if (m == kTravel + kArrive + 1) Input::ReleasePointer();
        return true;
    }

private:
    static void Down(Vector2 at) {
        Input::MovePointer(at);
        Input::PressPointer();
    }
    Ref<DragableItem> piece_;
    Vector2 to_, from_;
    bool tap_;
    int travelFrom_ = -1;  // the gesture's frame at which the move began
};

// The wheel pressed on its lower half, the pointer then put where the wheel
// reads the angle: right of the centre is -90, above it 0.
class RotateGesture final : public PointerGesture {
public:
    RotateGesture(WheelScroll& wheel, float angle) : wheel_(&wheel), angle_(angle) {}

    bool Step(int step) override {
        WheelScroll* wheel = wheel_.get();
        if (!wheel) throw GestureError("rotate: the rotation wheel has gone");
        const Vector2 centre = Centre(*wheel);
        const float a = angle_ * 0.017453292f;
        if (step == 0) {
            Input::MovePointer(centre + Vector2{0, -1} * 0.25f * Radius(*wheel));
            Input::PressPointer();
        } else if (step <= 6) {
            Input::MovePointer(centre + Vector2{-std::sin(a), std::cos(a)} * Radius(*wheel));
        } else if (step == 7) {
            Input::ReleasePointer();
        } else {
            return false;
        }
        return true;
    }

private:
    static Vector2 Centre(const WheelScroll& wheel) {
        const Canvas* canvas = Canvas::RootOf(wheel.Wheel->gameObject());
        const Vector3 p = wheel.Wheel->transform()->position();
        return canvas && canvas->screenSpace() ? p.xy() : Screen(p);
    }
    static float Radius(const WheelScroll&) { return 120; }
    Ref<WheelScroll> wheel_;
    float angle_;
};

DragableItem* PieceNamed(const std::string& name) {
    for (DragableItem* piece : GameObject::FindObjectsOfType<DragableItem>()) {
        if (piece->gameObject()->name == name) return piece;
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<PointerGesture> PieceGestures::Drag(const std::string& piece, Vector2 to) {
    DragableItem* p = PieceNamed(piece);
    if (!p) throw GestureError("drag: no piece named '" + piece + "'");
    return std::make_unique<DragGesture>(*p, to);
}

std::unique_ptr<PointerGesture> PieceGestures::Rotate(float angle) {
    WheelScroll* wheel = GameObject::FindObjectOfType<WheelScroll>();
    if (!wheel) throw GestureError("rotate: no rotation wheel is showing");
    return std::make_unique<RotateGesture>(*wheel, angle);
}
