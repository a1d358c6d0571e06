#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace {
// The two views of a level: the game view follows the vehicle, the free view
// is moved by game code; exactly one of them is enabled at the start.
const char* kLevelViews = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
  {"name": "Player", "position": [10, 0, 0]},
  {"name": "CM vcam Game", "components": [
     {"type": "VirtualCamera", "Follow": "Player", "followOffset": [0, 2, -15], "damping": [0, 0, 0]}]},
  {"name": "CM vcam Free", "position": [-5, 3, -30], "components": [{"type": "VirtualCamera", "enabled": false}]}
]})";

class VirtualCameraTest : public EngineTest {
protected:
    void Load(const char* scene) { engine->LoadSceneNow(WriteFile("Views.json", scene), "Views", -1); }
    Transform* CameraTransform() { return GameObject::Find("Main Camera")->transform(); }
    VirtualCamera* View(const std::string& name) { return GameObject::Find(name)->GetComponent<VirtualCamera>(); }
    Vector3 CameraPosition() { return CameraTransform()->position(); }
};

TEST_F(VirtualCameraTest, TheLiveOneIsTheMostRecentlyEnabledAmongTheHighestPriority) {
    Load(kLevelViews);
    VirtualCamera* game = View("CM vcam Game");
    VirtualCamera* free = View("CM vcam Free");
    EXPECT_EQ(VirtualCamera::Live(), game);
    free->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), free);
    game->SetEnabled(false);
    game->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), game);
    free->Priority = 11;
    EXPECT_EQ(VirtualCamera::Live(), free);
    free->gameObject()->SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), game);
    game->SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

TEST_F(VirtualCameraTest, FirstViewIsTakenAtOnceAndASwitchEasesOverHalfASecond) {
    Load(kLevelViews);
    Frames(1, 0.1f);
    ExpectNear(CameraPosition(), {10, 2, -15}, 1e-5f);
    CameraBrain* brain = GameObject::Find("Main Camera")->GetComponent<CameraBrain>();
    EXPECT_FALSE(brain->isBlending());

    // The way the level camera switches to the building view.
    View("CM vcam Game")->SetEnabled(false);
    View("CM vcam Free")->SetEnabled(true);
    Frames(1, 0.f);  // the switch frame starts the blend where the camera is
    ExpectNear(CameraPosition(), {10, 2, -15}, 1e-5f);
    Frames(1, 0.25f);  // half the time, and the ease is symmetric: half the way
    ExpectNear(CameraPosition(), {2.5f, 2.5f, -22.5f}, 1e-4f);
    EXPECT_TRUE(brain->isBlending());
    Frames(1, 0.25f);
    ExpectNear(CameraPosition(), {-5, 3, -30}, 1e-5f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), View("CM vcam Free"));
}

TEST_F(VirtualCameraTest, SwitchingBackMidBlendStartsFromWhereTheCameraIs) {
    Load(kLevelViews);
    Frames(1, 0.1f);
    View("CM vcam Game")->SetEnabled(false);
    View("CM vcam Free")->SetEnabled(true);
    Frames(1, 0.f);
    Frames(1, 0.25f);
    const Vector3 midway = CameraPosition();
    View("CM vcam Game")->SetEnabled(true);  // a pedal press: back to the driving view
    Frames(1, 0.f);
    ExpectNear(CameraPosition(), midway, 1e-5f);
    Frames(3, 0.2f);
    ExpectNear(CameraPosition(), {10, 2, -15}, 1e-5f);
}

TEST_F(VirtualCameraTest, FollowDampingCoversNinetyNinePercentInTheDampingTime) {
    Load(kLevelViews);
    VirtualCamera* game = View("CM vcam Game");
    game->damping = {1, 0, 0};
    Frames(1, 0.1f);
    GameObject::Find("Player")->transform()->SetPosition({20, 0, 0});
    Frames(10, 0.1f);  // one second
    EXPECT_NEAR(game->position().x, 19.9f, 0.01f);
    EXPECT_NEAR(game->position().y, 2, 1e-5f);  // no damping on y

    // A new target is taken at once, as after a restart swaps the vehicle.
    GameObject* copy = GameObject::Create("Player (copy)");
    copy->transform()->SetPosition({-40, 1, 0});
    game->Follow = copy->transform();
    Frames(1, 0.1f);
    ExpectNear(game->position(), {-40, 3, -15}, 1e-5f);
    ExpectNear(CameraPosition(), {-40, 3, -15}, 1e-5f);
}

TEST_F(VirtualCameraTest, LookAtTurnsTheViewTowardsItsTarget) {
    Load(kLevelViews);
    GameObject* target = GameObject::Create("Barn");
    target->transform()->SetPosition({13, 6, 0});
    VirtualCamera* game = View("CM vcam Game");
    game->LookAt = target->transform();
    Frames(1, 0.1f);
    const Vector3 towards = (Vector3{13, 6, 0} - game->position()).normalized();
    ExpectNear(CameraTransform()->forward(), towards, 1e-5f);
    // It stays upright: its right side stays level.
    EXPECT_NEAR(CameraTransform()->right().y, 0, 1e-5f);
    Camera* camera = GameObject::Find("Main Camera")->GetComponent<Camera>();
    const Vector3 onScreen = camera->WorldToScreenPoint({13, 6, 0});
    EXPECT_NEAR(onScreen.x, camera->pixelWidth() / 2.f, 1e-2f);
    EXPECT_NEAR(onScreen.y, camera->pixelHeight() / 2.f, 1e-2f);
}

TEST_F(VirtualCameraTest, LensFieldOfViewIsBlendedOnlyWhenTheViewSetsOne) {
    Load(kLevelViews);
    Camera* camera = GameObject::Find("Main Camera")->GetComponent<Camera>();
    camera->fieldOfView = 40;
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);  // the game view leaves the camera's lens alone
    View("CM vcam Free")->fieldOfView = 80;
    View("CM vcam Free")->SetEnabled(true);
    Frames(1, 0.f);
    Frames(1, 0.25f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}
}  // namespace
