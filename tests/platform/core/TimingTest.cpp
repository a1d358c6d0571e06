/*
 * Checks what moves with game time: calls by name after a delay, coroutines and fixed steps. Tests
 * start the work on a Recorder, advance the clock with Frames, then read a counter, a log or the
 * Journal. A default frame is 1/60 s, and frame counts are chosen to land clearly before or after
 * the moment something is due. This fixture does not clear the Journal itself, so the tests that
 * read it do so first.
 */
#include <gmock/gmock.h>

#include "platform/TestComponents.h"
#include "TestSupport.h"
#include "platform/core/Time.h"

class Timing : public EngineTest {};

namespace {
// Has no end of its own and runs until the engine drops it. The wait comes before the count, so
// starting it adds nothing. Even a wait of zero seconds must give up control, or the loop would
// never leave StartCoroutine.
Routine CountEvery(Recorder* r, float seconds) {
    for (;;) {
        co_await Seconds{seconds};
        ++r->counter;
    }
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await NextFrame{};
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer end");
}

Routine WaitFor(bool* flag, int* hits) {
    co_await Until{[flag] { return *flag; }};
    ++*hits;
    co_await EndOfFrame{};
    ++*hits;
}
}  // namespace

TEST_F(Timing, DelayedCallByNameFiresOnceAfterItsDelay) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->Invoke("Bump", 0.2f);
    EXPECT_TRUE(r->IsInvoking("Bump"));
    Frames(11);  // 0.183 s
    EXPECT_EQ(r->counter, 0);
    // 13 frames make 0.217 s, past the 0.2 s delay.
    Frames(2);
    EXPECT_EQ(r->counter, 1);
    Frames(30);
    EXPECT_EQ(r->counter, 1);
    EXPECT_FALSE(r->IsInvoking("Bump"));
}

TEST_F(Timing, TimeScaleZeroFreezesDelayedCallsRoutinesAndFixedSteps) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->label = "z";
    Journal().clear();
    r->Invoke("Bump", 0.1f);
    auto* counted = GameObject::Create("B")->AddComponent<Recorder>();
    counted->StartCoroutine(CountEvery(counted, 0.1f));

    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(r->counter, 0);
    EXPECT_EQ(counted->counter, 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "z:FixedUpdate"), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.f);

    Time::SetTimeScale(1);
    // Seven frames give 0.117 s: past the first 0.1 s, but short of the second wait, so both
    // counters read exactly one.
    Frames(7);
    EXPECT_EQ(r->counter, 1);
    EXPECT_EQ(counted->counter, 1);
    EXPECT_GT(std::count(Journal().begin(), Journal().end(), "z:FixedUpdate"), 0);
}

TEST_F(Timing, RoutineStopsWhenItsObjectIsDeactivated) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->StartCoroutine(CountEvery(r, 0.0f));
    Frames(3);
    const int before = r->counter;
    EXPECT_GE(before, 2);
    go->SetActive(false);
    go->SetActive(true);
    Frames(5);
    EXPECT_EQ(r->counter, before) << "reactivation does not revive a stopped routine";
}

TEST_F(Timing, RoutineSurvivesComponentDisableButNotDestroy) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->StartCoroutine(CountEvery(r, 0.0f));
    r->SetEnabled(false);
    Frames(2);
    EXPECT_GE(r->counter, 1);
    // The routine holds a plain pointer to r, so it has to be dropped with the component; resuming
    // it would write to a destroyed object.
    Object::DestroyImmediate(r);
    Frames(2);  // must not touch the destroyed component
}

TEST_F(Timing, AwaitedRoutineRunsToItsEndFirst) {
    std::vector<std::string> log;
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->StartCoroutine(Outer(&log));
    // StartCoroutine runs at once up to the first real wait, which lies inside the nested routine.
    EXPECT_THAT(log, ::testing::ElementsAre("outer start", "inner start"));
    // When Inner ends, Outer goes on within the same frame, so one frame finishes both.
    Frames(1);
    EXPECT_THAT(log, ::testing::ElementsAre("outer start", "inner start", "inner end", "outer end"));
}

TEST_F(Timing, UntilAndEndOfFrame) {
    bool flag = false;
    int hits = 0;
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->StartCoroutine(WaitFor(&flag, &hits));
    Frames(3);
    EXPECT_EQ(hits, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(hits, 2) << "the condition and the end of the same frame";
}

TEST_F(Timing, FixedStepsFollowScaledTime) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->label = "f";
    Journal().clear();
    Frames(50, 0.01f);  // 0.5 s -> 25 steps of 0.02
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "f:FixedUpdate"), 25);
    Time::SetTimeScale(2);
    Journal().clear();
    Frames(10, 0.01f);  // 0.2 s of game time -> 10 steps
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "f:FixedUpdate"), 10);
}
