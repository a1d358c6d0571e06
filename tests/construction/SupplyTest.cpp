// The colour order of the construction zone and the supply slots.
#include <gtest/gtest.h>

#include "ConstructionTest.h"
#include "construction/ItemRecharger.h"
#include "platform/ui/Text.h"

// Follows pieces from a supply slot into the zone, and the colours given to the pieces already
// there. A slot keeps one piece waiting in its holder and counts the rest in itemNumberLeft;
// moving the waiting piece to the zone empties the holder, and the next step refills it while
// stock remains. The labels are read as the player would see them.
class Supply : public ConstructionTest {
protected:
    static std::string Shown(const char* label) { return Find(label)->GetComponent<Text>()->text; }
    static Transform* Holder() { return Find("Slots/Slot/Holder")->transform(); }
    // What a camera does when it picks up the waiting piece: it joins the zone.
    static void TakeWaiting() { Holder()->GetChild(0)->SetParent(Find("Zone")->transform(), true); }
};

TEST_F(Supply, PiecesAreNamedAndColouredFromLeftToRight) {
    // Loaded directly because Load runs 12 steps, and the palette has to be replaced before the
    // first one.
    engine->LoadSceneNow(std::string(HAYRIDE_TEST_DIR) + "/construction/fixtures/Supply.json", "Supply", -1);
    // The level has shuffled its palette on creation; the zone colours from it when it starts.
    GameManager::Instance->pieceColors = {Color(1, 0, 0), Color(0, 0, 1)};
    Steps(1);
    struct Case {
        const char* name;
        float x;
        Color colour;
    };
    // Two colours for three pieces: the third starts the palette again and is red like the first.
    const Case cases[] = {{"0", 1, Color(1, 0, 0)}, {"1", 3, Color(0, 0, 1)}, {"2", 5, Color(1, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* piece = Find(std::string("Zone/") + c.name);
        ASSERT_TRUE(piece);
        EXPECT_FLOAT_EQ(piece->transform()->position().x, c.x);
        const DragableItem& p = *piece->GetComponent<DragableItem>();
        EXPECT_EQ(p.colornum, c.colour);
        EXPECT_TRUE(LooksNormal(p)) << "shown in its colour at once";
    }
}

TEST_F(Supply, SlotRefillsUntilItsStockIsGone) {
    engine->LoadSceneNow(std::string(HAYRIDE_TEST_DIR) + "/construction/fixtures/Supply.json", "Supply", -1);
    Steps(1);
    auto* slot = Find("Slots/Slot")->GetComponent<ItemRecharger>();
    ASSERT_EQ(Holder()->childCount(), 1) << "the first frame puts a piece in the holder";
    EXPECT_EQ(Shown("Canvas/Count"), "2") << "the waiting piece and one more";
    // The label counts the waiting piece too: 1 waiting + 1 left = 2, then 1 + 0 = 1, then 0 + 0 =
    // 0.
    EXPECT_EQ(slot->itemNumberLeft, 1);
    const DragableItem* first = Holder()->GetChild(0)->GetComponent<DragableItem>();
    EXPECT_EQ(first->hudParent.get(), slot->gameObject()) << "a piece remembers its slot";
    Steps(3);
    EXPECT_EQ(Holder()->childCount(), 1) << "nothing more while one waits";
    TakeWaiting();
    Steps(1);
    EXPECT_EQ(Holder()->childCount(), 1);
    EXPECT_EQ(Shown("Canvas/Count"), "1");
    EXPECT_EQ(slot->itemNumberLeft, 0);
    TakeWaiting();
    // Two steps, so that a refill coming a frame late would show as well.
    Steps(2);
    EXPECT_EQ(Holder()->childCount(), 0) << "the stock is gone";
    EXPECT_EQ(Shown("Canvas/Count"), "0");
    slot->itemNumberLeft += 1;  // a deleted piece given back
    Steps(1);
    EXPECT_EQ(Holder()->childCount(), 1) << "a slot whose stock rose refills at the next frame";
}

TEST_F(Supply, ResetDestroysTheWaitingPieceAndRefillsFromTheFullStock) {
    engine->LoadSceneNow(std::string(HAYRIDE_TEST_DIR) + "/construction/fixtures/Supply.json", "Supply", -1);
    Steps(1);
    EXPECT_EQ(Shown("Canvas/FullCount"), "3") << "a slot that starts with a waiting piece shows its stock + 1";
    auto* slot = Find("Slots/Slot")->GetComponent<ItemRecharger>();
    // Brings the stock down to 0 with one piece waiting, so the reset has something to restore.
    TakeWaiting();
    Steps(1);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> waiting = Holder()->GetChild(0)->gameObject();
    slot->ResetItem();
    // Read before any step: the reset itself writes 3 and 2, and the refill then takes one off
    // both, giving 2 and 1.
    EXPECT_EQ(Shown("Canvas/Count"), "3");
    EXPECT_EQ(slot->itemNumberLeft, 2);
    // The old piece is gone after this step; the fresh one is expected only after the next.
    Steps(1);
    EXPECT_FALSE(waiting) << "the waiting piece was destroyed";
    Steps(1);
    ASSERT_EQ(Holder()->childCount(), 1) << "a fresh piece";
    EXPECT_EQ(Shown("Canvas/Count"), "2");
    EXPECT_EQ(slot->itemNumberLeft, 1);
}
