/*
 * Steps components through activation, enabling and destruction and checks which hooks run, and in
 * what order. Recorder writes its hook calls to the shared Journal as label:hook, and several
 * tests compare the whole Journal, so one extra or missing call fails them. Ref handles show when
 * an object is really gone. The last two tests look up operations by name and check which argument
 * types they take.
 */
#include <gmock/gmock.h>

#include "platform/TestComponents.h"
#include "TestSupport.h"
#include "platform/core/Time.h"
#include "platform/object/Transform.h"

using ::testing::ElementsAre;

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
    // On an active object AddComponent runs Awake and OnEnable before it returns, so those two
    // entries still carry the default label r, and the given label shows from the next hook on. On
    // an inactive object the label is set before any hook runs.
    Recorder* Make(const std::string& label, GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(Lifecycle, OrderAcrossActivationChanges) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    Make("a", go);
    EXPECT_TRUE(Journal().empty()) << "an inactive object wakes nothing";

    go->SetActive(true);
    Frames(1, 0.02f);
    // Switching off and on between frames brings OnDisable and OnEnable but no second Start. Each
    // 0.02 s frame holds exactly one fixed step.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_THAT(Journal(), ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                       "a:OnDisable", "a:OnEnable", "a:FixedUpdate", "a:Update"));
}

TEST_F(Lifecycle, AwakeRunsOnceEvenWhenDisabledAndStartWaitsForEnable) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    r->label = "x";
    go->SetActive(true);
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("x:Awake"));
    r->SetEnabled(true);
    // The two default frames of 1/60 s gave 0.033 s: one fixed step of 0.02 s, with 0.013 s left
    // over. Another 0.01 s makes 0.023 s, enough for the single FixedUpdate expected.
    Frames(1, 0.01f);
    EXPECT_THAT(Journal(), ElementsAre("x:Awake", "x:OnEnable", "x:Start", "x:FixedUpdate", "x:Update"));
}

TEST_F(Lifecycle, ChildFollowsParentActivation) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    Make("c", child);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // Already inactive through its parent, the child gets no second OnDisable here, and no
    // OnEnable when the parent returns.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy()) << "its own flag still holds it";
    EXPECT_THAT(Journal(), ElementsAre("r:Awake", "r:OnEnable", "c:OnDisable"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    Make("c", child);
    Ref<GameObject> handle(child);

    Object::Destroy(child);
    EXPECT_EQ(parent->transform()->childCount(), 1) << "still counted until the frame ends";
    EXPECT_TRUE(handle);
    // Start and Update still run in the frame that destroys the object. At 1/60 s that frame is
    // shorter than a fixed step, hence no FixedUpdate in the list.
    Frames(1);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_FALSE(handle);
    EXPECT_THAT(Journal(),
                ElementsAre("r:Awake", "r:OnEnable", "c:Start", "c:Update", "c:OnDisable", "c:OnDestroy"));
}

TEST_F(Lifecycle, DestroyImmediateEmptiesHandlesAtOnce) {
    GameObject* go = GameObject::Create("A");
    auto* r = Make("a", go);
    Ref<Recorder> rh(r);
    Ref<Transform> th(go->transform());
    // Destroying the object takes its components along, so handles to the Recorder and the
    // Transform empty too, with no frame in between.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(rh);
    EXPECT_FALSE(th);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterDelayUsesGameClock) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> h(go);
    Object::Destroy(go, 0.5f);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(h) << "the clock stands still";
    Time::SetTimeScale(1);
    // 29 frames of 0.0166 s reach 0.481 s, short of the 0.5 s delay; three more reach 0.531 s.
    Frames(29, 0.0166f);
    EXPECT_TRUE(h);
    Frames(3, 0.0166f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, OnlyOverriddenHooksAreDispatched) {
    GameObject* go = GameObject::Create("A");
    auto* t = go->AddComponent<Ticker>();
    go->AddComponent<Quiet>();
    Frames(3, 0.05f);  // several fixed steps per frame
    // The 0.15 s played hold seven fixed steps, so a count of three shows one tick per frame.
    // Quiet enters neither list.
    EXPECT_EQ(t->ticks, 3);
    EXPECT_EQ(engine->componentCount(0), 1u);  // update list
    EXPECT_EQ(engine->componentCount(1), 0u);  // fixed list
}

TEST_F(Lifecycle, ComponentAddedLaterStartsBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    Make("first", go);
    Frames(1, 0.01f);
    Journal().clear();
    Make("late", go);
    // 0.01 s and 0.005 s together stay under one fixed step, so no FixedUpdate appears. The new
    // component's Start comes before the frame's first Update, even that of the older component.
    Frames(1, 0.005f);
    EXPECT_THAT(Journal(), ElementsAre("r:Awake", "r:OnEnable", "late:Start", "first:Update", "late:Update"));
}

TEST_F(Lifecycle, FindSkipsInactiveObjects) {
    GameObject* a = GameObject::Create("A");
    a->tag = "Player";
    GameObject* b = GameObject::Create("B");
    b->tag = "Player";
    b->AddComponent<Quiet>();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindObjectOfType<Quiet>(), nullptr);
    b->SetActive(true);
    EXPECT_NE(GameObject::FindObjectOfType<Quiet>(), nullptr);
}

TEST(Operations, BindingsPassTheOperationsOwnArgumentType) {
    const ComponentType& recorder = ComponentTypeOf<Recorder>();
    const OperationInfo* add = recorder.FindOperation("Add");
    const OperationInfo* bump = recorder.FindOperation("Bump");
    ASSERT_TRUE(add && bump);
    // Add can be called without an argument, while Bump refuses a number.
    EXPECT_TRUE(add->Accepts(OperationArg{}));
    EXPECT_TRUE(add->Accepts(OperationArg{3}));
    EXPECT_FALSE(add->Accepts(OperationArg{std::string("3")}));
    EXPECT_FALSE(add->Accepts(OperationArg{2.5f})) << "no silent truncation to a whole number";
    EXPECT_FALSE(bump->Accepts(OperationArg{1}));
    EXPECT_TRUE(bump->Accepts(OperationArg{}));
    // A whole number may widen to the float that SetSpeed stores; the opposite direction was
    // refused for Add.
    EXPECT_TRUE(ComponentTypeOf<Quiet>().FindOperation("SetSpeed")->Accepts(OperationArg{2}));
}

TEST_F(Lifecycle, OperationsCalledByNameGetTheirArgument) {
    GameObject* go = GameObject::Create("A");
    auto* q = go->AddComponent<Quiet>();
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(q->CallOperation("SetSpeed", 2));  // a whole number, as JSON writes it
    EXPECT_FLOAT_EQ(q->speed, 2.f);
    EXPECT_TRUE(r->CallOperation("Add", 5));
    EXPECT_EQ(r->counter, 5);
    EXPECT_FALSE(r->CallOperation("Missing"));
}
