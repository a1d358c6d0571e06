// The free construction camera in the sandbox: picking pieces from the supply
// slots, the slots in their cells of the supply bar at every screen shape, the
// delete button beside the piece, the pan's bounds, the mode keys and the
// pedal keys.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraTest.h"
#include "cameras/CameraController.h"
#include "construction/ItemRecharger.h"
#include "platform/math/Bounds.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

class FreeCamera : public CameraTest {
protected:
    void LoadSandbox() {
        engine->LoadSceneNow(std::string(HAYRIDE_ASSET_DIR) + "/scenes/Sandbox.json", "Sandbox", -1);
        Steps(15);
    }
    static CameraController& Free() { return *Find("Main Camera")->GetComponent<CameraController>(); }
    static Transform* Holder(const char* kind) {
        return Find(std::string("Main Camera/Slots/Slot") + kind + "/Holder")->transform();
    }
    static Vector2 OnScreen(const Transform* t) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(t->position());
        return {s.x, s.y};
    }
    // A box on the screen, in pixels.
    struct Box {
        float left, bottom, right, top;
        bool Holds(Vector2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
        bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    static Box OnScreen(const RectTransform* rect) {
        const auto c = rect->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // A rectangle of a canvas placed in the world, as the camera shows it.
    static Box Projected(const RectTransform* rect) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vector3& corner : rect->GetWorldCorners()) {
            const Vector3 s = Camera::main()->WorldToScreenPoint(corner);
            box = {std::min(box.left, s.x), std::min(box.bottom, s.y), std::max(box.right, s.x), std::max(box.top, s.y)};
        }
        return box;
    }
    // What the piece's meshes cover on the screen.
    static Box Covered(GameObject* piece) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->bounds();
            for (float x : {b.min().x, b.max().x})
                for (float y : {b.min().y, b.max().y})
                    for (float z : {b.min().z, b.max().z}) {
                        const Vector3 s = Camera::main()->WorldToScreenPoint({x, y, z});
                        box = {std::min(box.left, s.x), std::min(box.bottom, s.y), std::max(box.right, s.x),
                               std::max(box.top, s.y)};
                    }
        }
        return box;
    }
    void TearDown() override {
        Screen::SetSize(1280, 720);
        CameraTest::TearDown();
    }
};

constexpr const char* kKinds[] = {"ShortPlank", "LongPlank", "Wedge", "Block"};

TEST_F(FreeCamera, TakesAPieceFromItsSlotAndDeletesItBack) {
    LoadSandbox();
    ItemRecharger& slot = *Find("Main Camera/Slots/SlotBlock")->GetComponent<ItemRecharger>();
    ASSERT_EQ(Holder("Block")->childCount(), 1);
    const int stock = slot.itemNumberLeft;
    GameObject* piece = Holder("Block")->GetChild(0)->gameObject();
    Press(OnScreen(piece->transform()));
    EXPECT_EQ(Free().touchedObject.get(), piece);
    EXPECT_EQ(piece->transform()->parent(), Find("ZonaConst")->transform()) << "taken into the construction zone";
    for (int i = 1; i <= 20; ++i) {
        Input::MovePointer({640.f, 700.f - 15 * i});
        Steps(1);
    }
    Release(2);
    EXPECT_FALSE(piece->GetComponent<DragableItem>()->Drag);
    GameObject* button = Find("DeleteButton");
    ASSERT_TRUE(button->activeSelf()) << "the delete button shows where the piece was let go";
    EXPECT_EQ(Holder("Block")->childCount(), 1) << "the slot offers the next one";
    EXPECT_EQ(slot.itemNumberLeft, stock - 1);

    Ref<GameObject> deleted = piece;
    Free().DeleteLastItem();
    Steps(1);
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(slot.itemNumberLeft, stock) << "the slot has the piece back";
}

// The slots ride with the camera: while the view comes back from driving they lie
// at another depth than the track. A piece taken from one then lies in the
// track's plane, where it is drawn and picked with the others, and stays under
// the finger that took it.
TEST_F(FreeCamera, APieceTakenFromASlotLiesInTheTracksPlane) {
    LoadSandbox();
    Free().ChangeTo3D();
    Steps(60);
    Free().ChangeTo2D();
    Steps(3);  // the view on its way back
    GameObject* piece = Holder("ShortPlank")->GetChild(0)->gameObject();
    const float zone = Find("ZonaConst")->transform()->position().z;
    ASSERT_GT(std::fabs(piece->transform()->position().z - zone), 1) << "the slot lies off the track's plane";
    const Vector2 grabbed = OnScreen(piece->transform());
    Press(grabbed);
    ASSERT_EQ(Free().touchedObject.get(), piece);
    EXPECT_NEAR(piece->transform()->position().z, zone, 1e-4f);
    EXPECT_NEAR((OnScreen(piece->transform()) - grabbed).magnitude(), 0, 10) << "still under the finger (the view moves on)";
    for (int i = 1; i <= 10; ++i) {
        Input::MovePointer(grabbed + Vector2{0, -20.f * i});
        Steps(1);
    }
    Release(30);
    EXPECT_NEAR(piece->transform()->position().z, zone, 1e-4f) << "and lies there once let go";
}

// A piece let go inside another keeps the level frozen; deleting it must free the level again.
TEST_F(FreeCamera, DeletingAPieceInConflictFreesTheLevel) {
    LoadSandbox();
    GameObject* piece = Holder("Block")->GetChild(0)->gameObject();
    const Transform* zone = Find("ZonaConst")->transform();
    const Transform* other = zone->GetChild(0);
    Press(OnScreen(piece->transform()));
    // Into the plank, not just onto its top: lying on another piece is contact.
    const Vector2 from = OnScreen(piece->transform()), to = OnScreen(other) + Vector2{0, -40};
    for (int i = 1; i <= 20; ++i) {
        Input::MovePointer(from + (to - from) * (static_cast<float>(i) / 20));
        Steps(1);
    }
    Steps(30);  // held there until the piece has come under the finger
    Input::PressKey(KeyCode::Q);  // turned while held: the level locks until the turn is checked
    Steps(1);
    Input::ReleaseKey(KeyCode::Q);
    Steps(5);
    Release(2);
    auto* item = piece->GetComponent<DragableItem>();
    ASSERT_TRUE(item->overlaping) << "let go inside another piece";
    auto frozen = [&] {
        int n = 0;
        for (Transform* t : zone->children()) {
            const auto* p = t->gameObject()->GetComponent<DragableItem>();
            if (t->gameObject() != piece && p->_rb->constraints() == RigidbodyConstraints2D::FreezeAll) ++n;
        }
        return n;
    };
    ASSERT_GT(frozen(), 0) << "the conflict holds the level";
    Free().DeleteLastItem();
    Steps(2);
    EXPECT_EQ(frozen(), 0) << "with the piece in conflict gone, nothing holds the level any more";
}

// The sandbox's ground has a gap: a piece that drops through it leaves the
// world and goes back to its slot, as if deleted, instead of falling for ever.
TEST_F(FreeCamera, APieceFallenOutOfTheWorldGoesBackToItsSlot) {
    LoadSandbox();
    ItemRecharger& slot = *Find("Main Camera/Slots/SlotBlock")->GetComponent<ItemRecharger>();
    const int stock = slot.itemNumberLeft;
    GameObject* piece = Holder("Block")->GetChild(0)->gameObject();
    Press(OnScreen(piece->transform()));
    Input::MovePointer({640, 400});
    Steps(3);
    Release(2);
    ASSERT_EQ(Free().lastTouchedObject.get(), piece);
    GameObject* button = Find("DeleteButton");
    ASSERT_TRUE(button->activeSelf());
    ASSERT_EQ(slot.itemNumberLeft, stock - 1);

    const Vector3 overTheGap{42.5f, 3, piece->transform()->position().z};
    piece->GetComponent<DragableItem>()->PlaceAt(overTheGap, Quaternion::identity());
    Ref<GameObject> falling = piece;
    for (int i = 0; i < 600 && falling; ++i) Steps(1);
    EXPECT_FALSE(falling) << "gone once below the world";
    EXPECT_EQ(slot.itemNumberLeft, stock) << "the slot has it back";
    EXPECT_FALSE(button->activeSelf()) << "the delete button went with it";
    EXPECT_FALSE(Free().lastTouchedObject);
    for (Transform* t : Find("ZonaConst")->transform()->children()) {
        EXPECT_GT(t->position().y, Free().fallOutY) << t->gameObject()->name;
    }
}

TEST_F(FreeCamera, PanStaysWithinItsBoundsAndTheModeKeysSwitchTheHud) {
    LoadSandbox();
    Press({300, 200});  // empty ground, no piece
    ASSERT_TRUE(Free().bDragging);
    Input::MovePointer({640 + 1280 * 10, 200});
    Steps(30);
    EXPECT_NEAR(Free()._vmFree->transform()->position().x, 0 + 8, 0.05f) << "start + cameraOffsetLimitX";
    Input::MovePointer({640 - 1280 * 30, 200});
    Steps(30);
    EXPECT_NEAR(Free()._vmFree->transform()->position().x, 160 - 8, 0.05f) << "end - cameraOffsetLimitX";
    const float y = Free()._vmFree->transform()->position().y;
    EXPECT_GE(y, 12 - 0.05f);
    EXPECT_LE(y, 30 + 0.05f);
    Release();

    EXPECT_TRUE(Find("Hud/Build")->activeSelf());
    EXPECT_FALSE(Find("Hud/Drive")->activeSelf());
    Input::PressKey(KeyCode::W);
    Input::PressKey(KeyCode::S);
    Steps(1);
    Input::ReleaseKey(KeyCode::W);
    Input::ReleaseKey(KeyCode::S);
    Steps(1);
    EXPECT_FALSE(Find("Hud/Build")->activeSelf()) << "W and S together: only the play switch";
    EXPECT_TRUE(Find("Hud/Drive")->activeSelf());
    EXPECT_FALSE(Free().inGame) << "the key switches the HUD, not the view";
    Input::PressKey(KeyCode::S);
    Steps(1);
    Input::ReleaseKey(KeyCode::S);
    EXPECT_TRUE(Find("Hud/Build")->activeSelf());
}

// Phone and tablet shapes: the bar, the wheel and the buttons lie on the screen,
// and each waiting piece lies inside its cell's window with its count right under
// it, also after W and S have moved the camera and the dolly zoom has changed its
// field of view.
TEST_F(FreeCamera, EachSlotStandsInItsCellAboveItsCountOnEveryScreenShape) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        LoadSandbox();
        const Box bar = OnScreen(Find("Hud/Build/SlotBar")->GetComponent<RectTransform>());
        // The bar, the rotation wheel and the buttons lie whole on the screen.
        for (const char* control : {"Hud/Build/SlotBar", "Hud/Build/Wheel", "Hud/Build/Drive", "BackToMap/Button"}) {
            const Box box = OnScreen(Find(control)->GetComponent<RectTransform>());
            EXPECT_TRUE(box.left >= 0 && box.bottom >= 0 && box.right <= w && box.top <= h) << control;
        }
        for (const char* key : {"", "W", "S"}) {
            if (*key) {
                const KeyCode code = *key == 'W' ? KeyCode::W : KeyCode::S;
                Input::PressKey(code);
                Steps(1);
                Input::ReleaseKey(code);
                Steps(40);  // the view and the dolly zoom settle
            }
            ASSERT_TRUE(Find("Hud/Build")->activeInHierarchy() || *key == 'W');
            if (*key == 'W') continue;  // the play HUD hides the bar
            for (const char* kind : kKinds) {
                SCOPED_TRACE(std::string(kind) + (*key ? std::string(" after ") + key : ""));
                const Box cell = OnScreen(Find(std::string("Hud/Build/SlotBar/") + kind)->GetComponent<RectTransform>());
                const Box count =
                    OnScreen(Find(std::string("Hud/Build/SlotBar/") + kind + "/Count")->GetComponent<RectTransform>());
                GameObject* piece = Holder(kind)->GetChild(0)->gameObject();
                const Box covered = Covered(piece);
                EXPECT_GE(covered.left, cell.left);
                EXPECT_LE(covered.right, cell.right);
                EXPECT_GE(covered.bottom, cell.bottom);
                EXPECT_LE(covered.top, cell.top);
                EXPECT_LE(count.top, cell.bottom + 1) << "the count under the piece";
                EXPECT_NEAR((count.left + count.right) / 2, (cell.left + cell.right) / 2, 1);
                EXPECT_GE(count.bottom, bar.bottom);
            }
        }
    }
}

// The button that deletes the piece let go last lies beside it, on the screen and
// clear of the piece, wherever the piece was let go: to its right, or to its left
// at the right edge of the screen.
TEST_F(FreeCamera, TheDeleteButtonShowsBesideThePieceNeverOnIt) {
    LoadSandbox();
    GameObject* button = Find("DeleteButton");
    for (const Vector2 at : {Vector2{640, 300}, Vector2{1250, 250}, Vector2{60, 420}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        GameObject* piece = Holder("ShortPlank")->GetChild(0)->gameObject();
        Press(OnScreen(piece->transform()));
        for (int i = 1; i <= 20; ++i) {
            Input::MovePointer(OnScreen(piece->transform()) + (at - OnScreen(piece->transform())) * 0.5f);
            Steps(1);
        }
        Input::MovePointer(at);
        Steps(30);
        Release(2);
        ASSERT_TRUE(button->activeSelf());
        const Box shown = Projected(button->GetComponent<RectTransform>());
        const Box covered = Covered(piece);
        EXPECT_FALSE(shown.Overlaps(covered)) << "the button lies clear of the piece";
        EXPECT_GE(shown.left, 0);
        EXPECT_LE(shown.right, 1280);
        EXPECT_GE(shown.bottom, 0);
        EXPECT_LE(shown.top, 720);
        EXPECT_LT(std::min(std::fabs(shown.left - covered.right), std::fabs(covered.left - shown.right)), 60)
            << "and beside it";
    }
}

// Going back to building while a pedal key is still held lets go of the pedal: the
// tractor does not drive on with its pedals hidden, and the held key does not pull
// the player back into driving.
TEST_F(FreeCamera, APedalKeyDrivesFromBuildingAndBuildingAgainLetsGoOfIt) {
    LoadSandbox();
    auto* car = Find("Player/Tractor")->GetComponent<CarController>();
    Input::PressKey(KeyCode::RightArrow);
    Steps(3);
    EXPECT_TRUE(Free().inGame) << "the key left building";
    EXPECT_TRUE(Find("Hud/Drive")->activeSelf());
    EXPECT_EQ(car->HoriTemp, 1) << "and presses the gas";
    Free().ChangeTo2D();  // the hammer button
    Steps(3);
    EXPECT_FALSE(Free().inGame);
    EXPECT_EQ(car->HoriTemp, 0) << "the hidden pedal let go";
    Input::ReleaseKey(KeyCode::RightArrow);
    Steps(1);
    EXPECT_FALSE(Free().inGame) << "the key still held did not switch back";
}

// The round arrow of the driving HUD puts a copy of the tractor back at the start,
// as a level's restart does, and the driving view follows the copy; the pieces
// the player placed stay where they are.
TEST_F(FreeCamera, TheRestartButtonPutsTheTractorBackAtTheStartAndTheViewFollowsIt) {
    LoadSandbox();
    const Vector3 plank = Find("ZonaConst")->transform()->GetChild(0)->position();
    Input::PressKey(KeyCode::RightArrow);
    Steps(300);
    Input::ReleaseKey(KeyCode::RightArrow);
    Steps(2);
    auto* before = Find("Player/Tractor")->GetComponent<CarController>();
    const float start = 2, driven = before->transform()->position().x;
    ASSERT_GT(driven, start + 3) << "the tractor drove off";
    const Box restart = OnScreen(Find("Hud/Drive/Restart")->GetComponent<RectTransform>());
    Press({(restart.left + restart.right) / 2, (restart.bottom + restart.top) / 2});
    Release(10);
    CarController* car = GameManager::Instance->carController.get();
    ASSERT_TRUE(car);
    EXPECT_NE(car, before) << "a copy took its place";
    EXPECT_LT(car->transform()->position().x, start + 1);
    EXPECT_EQ(Free()._vmGame->Follow.get(), car->transform()) << "the driving view follows the copy";
    EXPECT_NEAR((Find("ZonaConst")->transform()->GetChild(0)->position() - plank).magnitude(), 0, 0.05f)
        << "the pieces stay";
}
