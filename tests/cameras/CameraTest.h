#pragma once
// Shared set-up for the camera tests: a test stretch with the level camera
// rig (rendering camera, driving and building virtual cameras, the ground
// probe), the vehicle, pedals on a screen canvas and a world-space-free HUD.
// The pointer is put on world points through the live camera, as a finger
// would be; frames are 1/50 s.
#include <string>

#include "TestSupport.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "level/GameManager.h"
#include "platform/core/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"

class CameraTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    void Load(const std::string& name) {
        engine->LoadSceneNow(std::string(HAYRIDE_TEST_DIR) + "/cameras/fixtures/" + name + ".json", name, -1);
        Steps(15);
    }
    static GameObject* Find(const std::string& path) { return FindByPath(path); }
    static DragableItem& Piece(const std::string& path) { return *Find(path)->GetComponent<DragableItem>(); }
    static GameManager& Level() { return *GameManager::Instance; }
    static CameraControllerTrack& Track() { return *Find("Main Camera")->GetComponent<CameraControllerTrack>(); }
    static Vector3 FreeView() { return Track()._vmFree->transform()->position(); }
    void Steps(int n) { Frames(n, kStep); }

    static Vector2 ScreenOf(Vector2 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    static void PointAt(Vector2 world) { Input::MovePointer(ScreenOf(world)); }
    void Press(Vector2 pixels, int steps = 1) {
        Input::MovePointer(pixels);
        Input::PressPointer();
        Steps(steps);
    }
    void Release(int steps = 1) {
        Input::ReleasePointer();
        Steps(steps);
    }
    // Into the building view with a tap on the track.
    void Build() {
        Press(ScreenOf({15, 1}), 2);
        Release(2);
        ASSERT_FALSE(Track().inGame);
    }
    static bool Frozen(const DragableItem& p) { return p._rb->constraints() == RigidbodyConstraints2D::FreezeAll; }
};
