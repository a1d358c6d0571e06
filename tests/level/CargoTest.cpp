// Cargo items on their own: out of the wagons for too long, or out and touching
// the ground or a piece, an item vanishes in a puff with a sound; the smoke
// puff removes itself.
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/CargamentItem.h"
#include "level/DestroyInSeconds.h"
#include "platform/physics/BoxCollider2D.h"

class Cargo : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        OpenQuest("TrackFlat");
        Drive(0.5f, 0);  // the bales settle on the wagon
    }
    static GameObject* Item(const std::string& name) {
        Transform* t = Gm().cargamento->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // Puts an item at a place beside the vehicle; held there when `hold` (it never lands).
    static void MoveOut(GameObject* item, Vector2 at, bool hold) {
        auto* body = item->GetComponent<Rigidbody2D>();
        if (hold) body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetPosition(at);
        body->SetVelocity({});
    }
    static int Puffs() { return static_cast<int>(GameObject::FindObjectsOfType<DestroyInSeconds>().size()); }
};

TEST_F(Cargo, AnItemThatFallsOnTheGroundVanishesWithAPuffAndTheDropSound) {
    Ref<GameObject> bale = Item("Bale4");
    MoveOut(bale.get(), {CarX() + 4, 0.4f}, false);
    ASSERT_TRUE(RunUntil([&] { return !bale; }, 1)) << "gone soon after it touches the ground, well before 2 s";
    EXPECT_EQ(CargoLeft(), 7);
    EXPECT_EQ(Puffs(), 1) << "a smoke puff where it was";
    EXPECT_TRUE(Playing(Clips().loadDrop_clip));
    EXPECT_FALSE(Playing(Clips().defeat_clip));
}

TEST_F(Cargo, AnItemHeldOffTheWagonsGoesAfterTwoSeconds) {
    Ref<GameObject> bale = Item("Bale5");
    MoveOut(bale.get(), {CarX() + 4, 4}, true);
    Frames(1);
    const float out = Time::time();
    ASSERT_TRUE(RunUntil([&] { return !bale; }, 3));
    EXPECT_GT(Time::time() - out, 2.f) << "more than timeToDestroy outside";
    EXPECT_LT(Time::time() - out, 2.1f);
}

TEST_F(Cargo, TheLastItemGoesWithTheDefeatSound) {
    general->noDeath = true;  // the run goes on without cargo
    for (const char* name : {"Bale0", "Bale1", "Bale2", "Bale3", "Bale4", "Bale5", "Bale6"}) {
        Object::DestroyImmediate(Item(name));
    }
    ASSERT_EQ(CargoLeft(), 1);
    Ref<GameObject> last = Item("Bale7");
    MoveOut(last.get(), {CarX() + 4, 0.4f}, false);
    ASSERT_TRUE(RunUntil([&] { return !last; }, 1));
    EXPECT_TRUE(Playing(Clips().defeat_clip));
    EXPECT_FALSE(Playing(Clips().loadDrop_clip));
}

// A piece brushing an item aboard marks it, but only an item found outside the
// wagons goes: then at once, without waiting for the two seconds.
TEST_F(Cargo, ATouchAboardCountsOnlyOnceTheItemIsOut) {
    Ref<GameObject> bale = Item("Bale6");
    GameObject* piece = GameObject::Create("Piece");
    piece->tag = "DraggableItem";
    piece->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = piece->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    const Vector3 at = bale->transform()->position();
    piece->GetComponent<Rigidbody2D>()->SetPosition({at.x, at.y});
    Drive(0.5f, 0);
    auto* item = bale->GetComponent<CargamentItem>();
    ASSERT_TRUE(item->TouchedGround()) << "the contact was noted";
    EXPECT_TRUE(static_cast<bool>(bale)) << "but the item lies in the wagon";
    Object::Destroy(piece);

    MoveOut(bale.get(), {CarX() + 4, 4}, true);
    Frames(2);
    EXPECT_FALSE(static_cast<bool>(bale)) << "flagged outside with the mark: gone in the same frame";
}

TEST_F(Cargo, ASmokePuffRemovesItselfInTheFirstFrameAfterItsTime) {
    GameObject* puff = Object::Instantiate(Gm().humoObjeto.get());
    const double born = Time::timeAsDouble();
    const float seconds = puff->GetComponent<DestroyInSeconds>()->seconds;
    Ref<GameObject> ref = puff;
    ASSERT_TRUE(RunUntil([&] { return !ref; }, seconds + 0.5f));
    EXPECT_GT(Time::timeAsDouble() - born, seconds);
    EXPECT_LT(Time::timeAsDouble() - born, seconds + 2.f / 60) << "the frame after the time passed, at the latest";
}
