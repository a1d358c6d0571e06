// The monkey's invariants on a level with a piece to move (Level1): each fault put into a level in
// play is reported, after its grace and not before; the states the game
// legitimately holds (paused, a piece in conflict, plain driving) are not.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "runhooks/MonkeyWatch.h"
#include "construction/DragableItem.h"
#include "level/GameHudController.h"
#include "level/LevelTest.h"
#include "platform/physics/Rigidbody2D.h"
#include "vehicle/CarInput.h"

namespace {
class MonkeyWatchTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        watch = MonkeyWatch{};
        GameObject* managers = Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
        general = managers->GetComponent<GeneralManager>();
        Frames(1);
        general->OpenQuest("Level1");
        Frames(1);
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_TRUE(RunUntil([] { return Gm().started; }, 1));
        // Settled on the track, so that only what a case does can break anything.
        Watch(45);
        ASSERT_EQ(first, "") << "a level just started breaks nothing";
    }

    // Runs frames with the watch until it reports (the frame count it took) or `frames` pass (-1).
    int Watch(int frames, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < frames; ++i) {
            if (eachFrame) eachFrame();
            watch.BeforeFrame();
            Frames(1);
            first = watch.AfterFrame();
            if (!first.empty()) return i + 1;
        }
        return -1;
    }

    static DragableItem& FirstPiece() {
        return *Gm().ZonaConstrucciones->transform()->children().front()->gameObject()->GetComponent<DragableItem>();
    }

    MonkeyWatch watch;
    std::string first;
};
}  // namespace

TEST_F(MonkeyWatchTest, AFaultInALevelInPlayIsReportedAfterItsGrace) {
    struct Case {
        const char* fault;
        std::function<void()> make;
        int grace;            // frames the fault may last unreported
        const char* report;
    };
    const Case cases[] = {
        {"pedals locked", [] { Gm().carInput->LockPedals(); }, MonkeyWatch::kLockedFrames, "the pedals are locked"},
        {"a piece frozen", [] { FirstPiece()._rb->SetConstraints(RigidbodyConstraints2D::FreezeAll); },
         MonkeyWatch::kLockedFrames, "is frozen with no piece held"},
        {"the clock stopped", [] { Time::SetTimeScale(0); }, MonkeyWatch::kStillFrames,
         "with no pause screen, hint, question or ad showing"},
        {"a piece put beside the vehicle",
         [] {
             DragableItem& piece = FirstPiece();
             const Vector3 at = Gm().startPoint->position() + Vector3{1.5f, 4, 0};
             piece.PlaceAt(at, piece.transform()->rotation());
         },
         1, "was put back at x ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TearDown();
        SetUp();
        c.make();
        const int took = Watch(c.grace + 10);
        EXPECT_THAT(first, ::testing::HasSubstr(c.report));
        EXPECT_GE(took, c.grace - 1) << "not before its grace: " << first;
    }
}

TEST_F(MonkeyWatchTest, WhatTheGameHoldsOnPurposeIsNoFault) {
    struct Case {
        const char* state;
        std::function<void()> make;
        std::function<void()> eachFrame;
    };
    const Case cases[] = {
        {"driving with the gas held", [] {}, [] { Car().Acceleration(); }},
        {"paused", [] { Gm()._gameHudController->OpenPause(); }, {}},
        {"paused from the pedal panel", [] { Gm().carInput->Pause(); }, {}},
        {"asking before a hint video",
         [] {
             Gm()._gameHudController->hintAsk->SetActive(true);  // as the bulb opens it
             Time::SetTimeScale(0);
         },
         {}},
        {"a piece out of reach held and let go, unmoved",
         [] {
             // The reference point comes up beside the piece: its near edge is within 3 units.
             const float x = FirstPiece()._rb->position().x;
             Gm().startPoint->SetPosition({x - 2, 0, 0});
         },
         [held = std::make_shared<int>(0)] { FirstPiece().Drag = ++*held < 20; }},
        {"a piece in conflict keeps everything locked",
         [] {
             FirstPiece().overlaping = true;
             Gm().LockAll();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TearDown();
        SetUp();
        c.make();
        EXPECT_EQ(Watch(MonkeyWatch::kStillFrames + 60, c.eachFrame), -1) << first;
    }
}
