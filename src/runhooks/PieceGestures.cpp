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
            from_ = piece->transform()->position().xy();
            Down(Screen(piece->transform()->position()));
        } else if (k <= kTravel + kArrive) {
            const float t = std::min(1.f, static_cast<float>(k) / kTravel);
            const Vector2 p = from_ + (to_ - from_) * t;
            Input::MovePointer(Screen({p.x, p.y, 0}));
        } else if (k == kTravel + kArrive + 1) {
            Input::ReleasePointer();
        } else {
            return false;
        }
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

const ReplayGestures::Registration kRegistration(std::make_unique<PieceGestures>());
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
