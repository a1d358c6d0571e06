// A level plays the same however the run came to it. Its winning replay is played
// in the game program's own loop from a launch straight into the quest, and again
// after the launch scene has run a number of frames first: the level then starts at
// another game time and in another phase of the fixed steps against the frames, as
// it does when it is opened from the map. Every body of the level must end where it
// ended in the first run, bit for bit, with the same outcome.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/AppHooks.h"
#include "platform/host/AppOptions.h"
#include "platform/host/RunHook.h"
#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/run/Application.h"
#include "platform/run/Replay.h"
#include "platform/save/ProgressStoreFixture.h"
#include "runhooks/LevelOutcome.h"

namespace {

// Runs `frames` frames of the launch scene before the run's first, and keeps what the
// level looks like when the run ends.
class Prelude final : public RunHook {
public:
    Prelude(int frames, float frameTime) : frames_(frames), frameTime_(frameTime) {}
    void BeforeFrame(long long frame) override {
        if (frame == 0) Engine::Get().RunFrames(frames_, frameTime_);
    }
    void Finish(long long frames) override {
        nlohmann::ordered_json result = LevelOutcome::Result(frames);
        result.erase("gameTime");  // the one thing the frames before it change
        ending = result.dump() + "\n";
        if (const PhysicsWorld2D* world = PhysicsWorld2D::Peek()) {
            for (const Rigidbody2D* body : world->bodies()) {
                const Vector2 p = body->position();
                char line[160];
                std::snprintf(line, sizeof line, "%s %a %a %a\n", body->gameObject()->name.c_str(), p.x, p.y,
                              body->rotation());
                ending += line;
            }
        }
    }
    std::string ending;

private:
    int frames_;
    float frameTime_;
};

Prelude* gArmedPrelude = nullptr;

// The run owns its hooks; the test keeps the prelude to read what it saw.
class LentPrelude final : public RunHook {
public:
    explicit LentPrelude(Prelude& prelude) : prelude_(prelude) {}
    void BeforeFrame(long long frame) override { prelude_.BeforeFrame(frame); }
    void Finish(long long frames) override { prelude_.Finish(frames); }

private:
    Prelude& prelude_;
};

void ArmPrelude(Prelude& prelude) {
    static const bool added = [] {
        AppHooks::AddRunHook([](const AppOptions&) -> std::unique_ptr<RunHook> {
            Prelude* armed = std::exchange(gArmedPrelude, nullptr);
            return armed ? std::make_unique<LentPrelude>(*armed) : nullptr;
        });
        return true;
    }();
    (void)added;
    gArmedPrelude = &prelude;
}

std::string PlayAfter(int framesBefore, const std::string& quest, const std::string& replay) {
    TempDir data;
    Prelude prelude(framesBefore, Replay::Load(replay).frameTime);
    ArmPrelude(prelude);
    std::string error;
    auto options = AppOptions::Parse({"--headless", "--quest", quest, "--replay", replay, "--data-dir",
                                      (data.path() / "store").string()},
                                     error);
    EXPECT_TRUE(options) << error;
    if (!options) return "";
    Log::SetEcho(false);
    const int status = Application::Run(*options);
    Log::SetEcho(true);
    EXPECT_EQ(status, 0) << "after " << framesBefore << " frames";
    return prelude.ending;
}

TEST(LevelHistory, ALevelEndsAlikeHoweverManyFramesRanBeforeIt) {
    // Level8's ride is long and steep: a start a frame off shows at its end. 30000 frames
    // put the level past 500 s of game time, where the campaign reaches it.
    const std::string replay = std::string(HAYRIDE_TEST_DIR) + "/replays/Level8-win.json";
    const std::string fresh = PlayAfter(0, "Level8", replay);
    ASSERT_THAT(fresh, ::testing::HasSubstr("\"outcome\":\"won\""));
    for (int before : {1, 2, 3, 4, 5, 30000}) {
        EXPECT_EQ(PlayAfter(before, "Level8", replay), fresh) << "after " << before << " frames of the launch scene";
    }
}

}  // namespace
