/*
 * Copies small hierarchies with Object::Instantiate and compares the result with the source: where
 * references point, which callbacks run and when, which pose is kept, and whether disabled
 * components stay disabled. The hierarchies are built in code and set up before the copy is made.
 * Callback order is read from the shared Journal, so the fixture empties it after the base SetUp
 * and a test clears it again just before the step it measures.
 */
#include <gmock/gmock.h>

#include "platform/TestComponents.h"
#include "platform/object/Transform.h"
#include "TestSupport.h"

class Copies : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

TEST_F(Copies, InsideReferencesPointIntoTheCopyOutsideOnesAreKept) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Vehicle");
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(root->transform());
    wheel->transform()->SetLocalPosition({1, 2, 0});
    auto* a = root->AddComponent<Recorder>();
    auto* b = wheel->AddComponent<Recorder>();
    a->target = wheel;
    a->peer = b;
    // This target lies outside the copied hierarchy, so the copy keeps pointing at the same
    // object, while a's target and peer lie inside it and are swapped for their counterparts.
    b->target = outside;
    a->values = {1, 2, 3};
    a->counter = 7;

    GameObject* copy = Object::Instantiate(root);
    ASSERT_NE(copy, root);
    auto* ca = copy->GetComponent<Recorder>();
    GameObject* cwheel = copy->transform()->Find("Wheel")->gameObject();
    auto* cb = cwheel->GetComponent<Recorder>();
    EXPECT_EQ(ca->target.get(), cwheel);
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->target.get(), outside);
    EXPECT_EQ(ca->values, a->values);
    EXPECT_EQ(ca->counter, 7);
    EXPECT_EQ(cwheel->transform()->localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(Copies, ActiveCopyAwakensWhileBeingMadeInactiveCopyWaits) {
    GameObject* root = GameObject::Create("V");
    // The label is set after AddComponent returns, yet the copy logs "orig:Awake", so a copy's
    // fields are filled in before its Awake runs.
    root->AddComponent<Recorder>()->label = "orig";
    Journal().clear();

    GameObject* active = Object::Instantiate(root);
    EXPECT_THAT(Journal(), ::testing::ElementsAre("orig:Awake", "orig:OnEnable"));

    Journal().clear();
    root->SetActive(false);
    Journal().clear();
    GameObject* dormant = Object::Instantiate(root);
    EXPECT_FALSE(dormant->activeSelf());
    EXPECT_TRUE(Journal().empty()) << "an inactive copy runs nothing";
    dormant->SetActive(true);
    EXPECT_THAT(Journal(), ::testing::ElementsAre("orig:Awake", "orig:OnEnable"));
    EXPECT_NE(active, dormant);
}

TEST_F(Copies, CopyUnderParentKeepsLocalPoseAndRootCopyKeepsWorldPose) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});

    GameObject* free = Object::Instantiate(child);
    EXPECT_EQ(free->transform()->parent(), nullptr);
    // Without a parent argument the copy lands at the source's world place, 10 + 1 = 11.
    EXPECT_NEAR(free->transform()->position().x, 11, 1e-5);

    GameObject* other = GameObject::Create("Q");
    other->transform()->SetPosition({0, 5, 0});
    GameObject* under = Object::Instantiate(child, other->transform());
    EXPECT_EQ(under->transform()->parent(), other->transform());
    // Under Q the local (1, 0, 0) is kept instead, giving 0 + 1 and 5 + 0 in the world.
    EXPECT_NEAR(under->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(under->transform()->position().y, 5, 1e-5);
}

TEST_F(Copies, DisabledComponentStaysDisabledInTheCopy) {
    GameObject* root = GameObject::Create("V");
    auto* r = root->AddComponent<Recorder>();
    r->SetEnabled(false);
    GameObject* copy = Object::Instantiate(root);
    EXPECT_FALSE(copy->GetComponent<Recorder>()->enabled());
    EXPECT_FALSE(copy->GetComponent<Recorder>()->isActiveAndEnabled());
}
