// The replay player feeding the engine's input layer frame by frame, its
// presses taking the UI's own pointer path, and the recorder writing down what
// a window feeds.
#include <gmock/gmock.h>

#include "platform/host/AppOptions.h"
#include "platform/run/RecordHook.h"
#include "platform/run/ReplayError.h"
#include "platform/run/ReplayPlayer.h"
#include "platform/ui/UiTest.h"

namespace {
// Has to equal the frameTime written in Events below; the tests turn seconds into frames with it,
// so 0.1 s is frame 5.
constexpr float kFrame = 0.02f;

// The name "play.json" turns up in the messages that the failing cases expect.
Replay Events(const std::string& events) {
    return Replay::Parse(R"({"version": 1, "frameTime": 0.02, "events": [)" + events + "]}", "play.json");
}
}  // namespace

class ReplayPlayback : public UiTest {
protected:
    // Runs `frames` frames fed by the player; `watch` looks at the input after each.
    template <class Watch>
    void Play(ReplayPlayer& player, int frames, Watch&& watch) {
        // The player feeds frame f before the engine runs it, so the game sees the input in that
        // same frame, and `watch` then reads the state that frame had. Each call counts from 0
        // again, so a player is meant to be run by one call.
        for (int f = 0; f < frames; ++f) {
            player.BeforeFrame(f);
            engine->Frame(kFrame);
            watch(f);
        }
    }
    void Play(ReplayPlayer& player, int frames) {
        Play(player, frames, [](int) {});
    }
    // The message of the ReplayError the run stops with, or empty.
    std::string FailureOf(ReplayPlayer& player, int frames) {
        // The error ends Play at the frame where it is thrown, so later steps are not reached.
        try {
            Play(player, frames);
        } catch (const ReplayError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ReplayPlayback, KeysAndPointerReachTheInputAtTheirFrames) {
    Load("Pointer");
    ReplayPlayer player(Events(R"(
        {"t": 0.1, "key": "Right", "down": true},
        {"t": 0.1, "pointer": "move", "x": 100, "y": 50},
        {"t": 0.2, "pointer": "down", "x": 120, "y": 60},
        {"t": 0.3, "key": "Right", "down": false},
        {"t": 0.3, "pointer": "up", "x": 130, "y": 70},
        {"t": 0.4, "key": "A", "down": true},
        {"t": 0.4, "key": "A", "down": false},
        {"t": 0.44, "wheel": -1},
        {"t": 0.44, "wheel": -2})"));
    std::vector<int> rightDown, rightUp, pointerDown, pointerUp, aDown, aUp, scrolled;
    std::vector<Vector3> positions;
    // Frames 0 to 24 reach past the last event, which is at 0.44 / 0.02 = frame 22.
    Play(player, 25, [&](int f) {
        if (Input::GetKeyDown(KeyCode::RightArrow)) rightDown.push_back(f);
        if (Input::GetKeyUp(KeyCode::RightArrow)) rightUp.push_back(f);
        if (Input::GetMouseButtonDown(0)) pointerDown.push_back(f);
        if (Input::GetMouseButtonUp(0)) pointerUp.push_back(f);
        if (Input::GetKeyDown(KeyCode::A)) aDown.push_back(f);
        if (Input::GetKeyUp(KeyCode::A)) aUp.push_back(f);
        positions.push_back(Input::mousePosition());
        if (Input::mouseScrollDelta() != Vector2{}) scrolled.push_back(f);
        // The two wheel events, -1 and -2, both fall in frame 22; keeping only the later one would
        // give -2.
        if (f == 22) {
            EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -3})) << "notches of one frame add up";
        }
    });
    EXPECT_EQ(rightDown, std::vector<int>{5});
    EXPECT_EQ(rightUp, std::vector<int>{15});
    EXPECT_EQ(pointerDown, std::vector<int>{10});
    EXPECT_EQ(pointerUp, std::vector<int>{15});
    EXPECT_EQ(aDown, std::vector<int>{20}) << "a key pressed and let go at one time is a tap";
    // The release is held back by one frame, from 20 to 21, so that down and up are each seen in a
    // frame of their own.
    EXPECT_EQ(aUp, std::vector<int>{21});
    EXPECT_EQ(scrolled, std::vector<int>{22});
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "the tap leaves no key held";
    // Frame 4 is the last one before the first pointer event, so the pointer is still at its
    // starting place.
    EXPECT_EQ(positions[4], (Vector3{0, 0, 0}));
    EXPECT_EQ(positions[5], (Vector3{100, 50, 0}));
    EXPECT_EQ(positions[10], (Vector3{120, 60, 0}));
    EXPECT_EQ(positions[15], (Vector3{130, 70, 0}));
    EXPECT_TRUE(player.done());
}

TEST_F(ReplayPlayback, PressClicksTheNamedElementThroughTheUi) {
    Load("Pointer");
    ReplayPlayer player(Events(R"({"t": 0.1, "press": "Canvas/Panel/Ok"}, {"t": 0.2, "press": "Canvas/Back"})"));
    std::vector<int> downs;
    // The presses fall in frames 5 and 10; 15 frames leave room for the second one to be let go as
    // well.
    Play(player, 15, [&](int f) {
        if (Input::GetMouseButtonDown(0)) downs.push_back(f);
    });
    EXPECT_EQ(Get<CallProbe>("Probe")->bumps, 1) << "the button's bound call ran";
    EXPECT_EQ(Get<PressProbe>("Canvas/Back")->clicks, 1);
    EXPECT_EQ(Get<PressProbe>("Canvas/Panel")->downs, 0) << "the panel under the button heard nothing";
    // A press shows up as an ordinary primary button going down, so code that polls Input notices
    // it too.
    EXPECT_EQ(downs, (std::vector<int>{5, 10}));
    EXPECT_TRUE(player.done());
}

TEST_F(ReplayPlayback, StepsThatCannotBePlayedWhenTheirTimeComesStopTheRun) {
    struct Case {
        const char* what;
        std::string events;
        const char* message;
    };
    // In the "pointer busy" row the press starts at frame 5 and the pointer event comes at 0.12 s,
    // frame 6, while the press still holds the pointer. The drag row checks only the file and
    // event index, not the reason given.
    const Case cases[] = {
        {"no such object", R"({"t": 0, "key": "A", "down": true}, {"t": 0.1, "press": "Canvas/Nothing"})",
         "play.json: event 1: press: no active object at 'Canvas/Nothing'"},
        {"not a UI element", R"({"t": 0.1, "press": "Probe"})", "play.json: event 0: press: 'Probe' is not on a UI canvas"},
        {"covered", R"({"t": 0.1, "press": "Under/Hidden"})", "play.json: event 0: press: 'Under/Hidden' cannot be pressed"},
        {"pointer busy", R"({"t": 0.1, "press": "Canvas/Back"}, {"t": 0.12, "pointer": "down", "x": 5, "y": 5})",
         "play.json: event 1: pointer at t=0.12"},
        {"no piece steps here", R"({"t": 0.1, "drag": "Pieza1", "to": [1, 2]})", "play.json: event 0: "},
    };
    for (const Case& c : cases) {
        Load("Pointer");
        // Parsing happens outside FailureOf's try block, so these steps must be well formed; only
        // playing them may fail.
        ReplayPlayer player(Events(c.events));
        // Ten frames end at frame 9, past the latest step in the table, which is at frame 6.
        EXPECT_THAT(FailureOf(player, 10), ::testing::HasSubstr(c.message)) << c.what;
    }
}

TEST_F(ReplayPlayback, RecorderWritesWhatTheWindowFedWithItsFrame) {
    AppOptions options;
    options.record = (scratch / "rec.json").string();
    options.frameTime = kFrame;
    RecordHook recorder(options);
    engine->Frame(kFrame);
    recorder.AfterFrame(0, false);
    // Two moves in one frame: only the later position, (20, 30), is expected back, as part of the
    // press that follows.
    Input::MovePointer({10, 10});
    Input::MovePointer({20, 30});
    Input::PressPointer(0);
    Input::PressKey(KeyCode::D);
    Input::Scroll({1, 0});  // sideways: not read by the game
    engine->Frame(kFrame);
    recorder.AfterFrame(1, false);
    Input::Scroll({0, -1});
    Input::MovePointer({40, 30});
    Input::MovePointer({50, 35});
    Input::ReleasePointer(2);  // not the primary pointer
    Input::ReleaseKey(KeyCode::D);
    Input::ReleasePointer(0);
    engine->Frame(kFrame);
    // The third frame has no AfterFrame call of its own, yet its events are expected with frame 2,
    // so Finish has to take in what that frame was fed before the file is read back.
    recorder.Finish(3);
    const Replay back = Replay::Load(options.record);
    // The five are pointer down, D down, wheel, D up and pointer up. The sideways scroll and the
    // release of button 2 leave no event, and the moves are folded into the press and the release.
    ASSERT_EQ(back.events.size(), 5u) << recorder.recording().ToText();
    EXPECT_EQ(back.events[0].pointer, ReplayEvent::PointerAction::Down) << "the move before a press is part of it";
    EXPECT_EQ(back.events[0].position, (Vector2{20, 30}));
    EXPECT_EQ(back.events[0].frame, 1);
    EXPECT_EQ(back.events[1].key, KeyCode::D);
    // Events of one frame keep the order they were fed in: the wheel came before D was let go, and
    // the pointer's release came last.
    EXPECT_EQ(back.events[2].kind, ReplayEvent::Kind::Wheel);
    EXPECT_FLOAT_EQ(back.events[2].notches, -1);
    EXPECT_EQ(back.events[3].key, KeyCode::D);
    EXPECT_FALSE(back.events[3].down);
    EXPECT_EQ(back.events[4].pointer, ReplayEvent::PointerAction::Up);
    EXPECT_EQ(back.events[4].position, (Vector2{50, 35}));
    EXPECT_EQ(back.events[4].frame, 2);
    EXPECT_FLOAT_EQ(back.frameTime, kFrame);
}
