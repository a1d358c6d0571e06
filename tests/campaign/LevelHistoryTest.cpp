// A level plays the same however the run came to it. Each committed level replay is
// played in the game program's own loop from a launch straight into its quest, and
// again after the engine has run a number of frames first: the level then starts at
// another game time and in another phase of the fixed steps against the frames, as it
// does when it is opened from the map after a while of play. Every body of the level
// must end where it ended in the first run, bit for bit, with the same outcome.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommittedReplays.h"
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

// Keeps what the level looks like when the run ends: its outcome and every body's pose.
class EndingWatch final : public RunHook {
public:
    explicit EndingWatch(std::string& ending) : ending_(ending) {}
    void Finish(long long frames) override {
        nlohmann::ordered_json result = LevelOutcome::Result(frames);
        result.erase("gameTime");  // the one thing the frames before the run change
        ending_ = result.dump() + "\n";
        const PhysicsWorld2D* world = PhysicsWorld2D::Peek();
        if (!world) return;
        for (const Rigidbody2D* body : world->bodies()) {
            const Vector2 p = body->position();
            char line[200];
            std::snprintf(line, sizeof line, "%s %a %a %a\n", body->gameObject()->name.c_str(), p.x, p.y, body->rotation());
            ending_ += line;
        }
    }

private:
    std::string& ending_;
};

// What the next run does before its first frame, and where it leaves its ending.
struct Armed {
    int framesBefore = 0;
    float frameTime = 0;
    std::string* ending = nullptr;
};
Armed gArmedHistory;

// The engine runs the frames as the run's hooks are made, before the run loads its
// first scene: the run then counts its frames and its game time from there.
void ArmHistory(int framesBefore, float frameTime, std::string& ending) {
    static const bool added = [] {
        AppHooks::AddRunHook([](const AppOptions&) -> std::unique_ptr<RunHook> {
            Armed armed = std::exchange(gArmedHistory, Armed{});
            if (!armed.ending) return nullptr;
            Engine::Get().RunFrames(armed.framesBefore, armed.frameTime);
            return std::make_unique<EndingWatch>(*armed.ending);
        });
        return true;
    }();
    (void)added;
    gArmedHistory = {framesBefore, frameTime, &ending};
}

std::string PlayAfter(int framesBefore, const std::string& quest, const std::string& replay) {
    TempDir data;
    std::string ending;
    ArmHistory(framesBefore, Replay::Load(replay).frameTime, ending);
    std::string error;
    auto options = AppOptions::Parse(
        {"--headless", "--quest", quest, "--replay", replay, "--data-dir", (data.path() / "store").string()}, error);
    EXPECT_TRUE(options) << error;
    if (!options) return "";
    Log::SetEcho(false);
    const int status = Application::Run(*options);
    Log::SetEcho(true);
    EXPECT_EQ(status, 0) << "after " << framesBefore << " frames";
    return ending;
}
class LevelHistory : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelHistory, EndsAlikeHoweverLongTheGameRanBeforeTheLevel) {
    const std::string file = GetParam();
    const std::string quest = file.substr(0, file.find('-'));
    const std::string replay = std::string(HAYRIDE_TEST_DIR) + "/replays/" + file;
    const std::string fresh = PlayAfter(0, quest, replay);
    ASSERT_THAT(fresh, ::testing::HasSubstr("\"scene\":\"" + quest + "\""));
    // 4 frames put the fixed steps in another phase against the frames; 30000 put the
    // level past 500 s of game time, where a campaign through the map reaches its last
    // levels; 216000 an hour into a session.
    for (int before : {4, 30000, 216000}) {
        EXPECT_EQ(PlayAfter(before, quest, replay), fresh) << "after " << before << " frames";
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.rfind('.'));
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Committed, LevelHistory, ::testing::ValuesIn(CommittedReplays()), CaseName);

}  // namespace
