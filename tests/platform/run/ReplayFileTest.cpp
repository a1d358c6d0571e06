// The replay file: what a well-formed one holds, and every malformed shape
// refused with the file and the event's index.
#include <gmock/gmock.h>

#include "platform/run/Replay.h"
#include "platform/run/ReplayError.h"

namespace {
// The frame time of 0.02 makes 50 frames a second, so an event's frame is its `t` times 50.
// Indexes in error messages count from 0 within `events`.
std::string WithEvents(const std::string& events) {
    return R"({"version": 1, "frameTime": 0.02, "events": [)" + events + "]}";
}

// The message a malformed text gets, or empty when it reads.
std::string ErrorOf(const std::string& text) {
    // Only ReplayError is turned into text; an exception of another type leaves this function and
    // fails the test that called it.
    try {
        Replay::Parse(text, "runs/bad.json");
    } catch (const ReplayError& e) {
        return e.what();
    }
    return {};
}
}  // namespace

TEST(ReplayFile, ReadsEveryKindWithItsFrame) {
    const Replay r = Replay::Parse(WithEvents(R"(
        {"t": 0.5, "key": "Right", "down": true},
        {"t": 0.5, "key": "left ctrl", "down": false},
        {"t": 4.0, "pointer": "down", "x": 640, "y": 360.5},
        {"t": 4.01, "pointer": "up", "x": 0, "y": 719},
        {"t": 5.0, "press": "HUD/PauseButton"},
        {"t": 6.0, "drag": "Pieza1", "to": [12.5, 1.0]},
        {"t": 7.0, "rotate": -45},
        {"t": 7.0, "wheel": -2})"), "r.json");
    // The size must hold before the checks below index up to events[7].
    ASSERT_EQ(r.events.size(), 8u);
    EXPECT_FLOAT_EQ(r.frameTime, 0.02f);
    EXPECT_EQ(r.events[0].key, KeyCode::RightArrow);
    EXPECT_TRUE(r.events[0].down);
    EXPECT_EQ(r.events[1].key, KeyCode::LeftControl) << "SDL matches key names without regard to case";
    EXPECT_EQ(r.events[0].letter, KeyCode::None) << "no letter: the layout printed the place's own";
    // 0.5 s divided by 0.02 s is frame 25.
    EXPECT_EQ(r.events[0].frame, 25);
    EXPECT_EQ(r.events[1].frame, 25) << "events of one time share a frame, in file order";
    EXPECT_EQ(r.events[2].pointer, ReplayEvent::PointerAction::Down);
    // Fractions such as 360.5 and 12.5 have an exact float form, so comparing with == is not upset
    // by rounding.
    EXPECT_EQ(r.events[2].position, (Vector2{640, 360.5f}));
    EXPECT_EQ(r.events[3].frame, 201) << "4.01 s is frame 200.5, rounded";
    EXPECT_EQ(r.events[4].target, "HUD/PauseButton");
    EXPECT_EQ(r.events[5].target, "Pieza1");
    EXPECT_EQ(r.events[5].to, (Vector2{12.5f, 1.0f}));
    EXPECT_FLOAT_EQ(r.events[6].angle, -45);
    EXPECT_FLOAT_EQ(r.events[7].notches, -2);
    // The last two events are at 7.0 s, and 7.0 / 0.02 is 350.
    EXPECT_EQ(r.lastFrame(), 350);
    // The index is the place in the file, also for events that share a frame; error messages use
    // it to point at the event.
    for (size_t i = 0; i < r.events.size(); ++i) EXPECT_EQ(r.events[i].index, i);
}

TEST(ReplayFile, MalformedFilesNameTheFileAndTheEvent) {
    // `message` need only be a part of the error, and `what` is printed when a case fails, so that
    // the row can be found.
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // the part after the file name
    };
    // Some rows hold numbers chosen for their limits. A frame time of 1e-50 is positive as a
    // double but becomes 0 as a float, so it must be refused like a plain 0. 1e-40 still fits a
    // float as a tiny value and passes that check, but then 1e3 / 1e-40 is about 1e43 frames, far
    // past an int. -1e39 lies beyond a float's range of about 3.4e38, and x = 1280 is the first
    // column off a screen whose columns run from 0 to 1279.
    const Case cases[] = {
        {"bad JSON", R"({"version": 1, "frameTime": 0.02, "events": [)", "runs/bad.json: not valid JSON"},
        {"not an object", "[1, 2]", "runs/bad.json: a replay is a JSON object"},
        {"no version", R"({"frameTime": 0.02, "events": []})", "runs/bad.json: missing field 'version'"},
        {"later version", R"({"version": 2, "frameTime": 0.02, "events": []})", "'version' must be 1"},
        {"no frame time", R"({"version": 1, "events": []})", "missing field 'frameTime'"},
        {"zero frame time", R"({"version": 1, "frameTime": 0, "events": []})", "'frameTime' must be seconds in (0, 1]"},
        {"frame time no float holds", R"({"version": 1, "frameTime": 1e-50, "events": []})", "'frameTime' must be seconds in (0, 1]"},
        {"no events", R"({"version": 1, "frameTime": 0.02})", "missing field 'events'"},
        {"stray header field", R"({"version": 1, "frameTime": 0.02, "events": [], "speed": 2})", "unknown field 'speed'"},
        {"event not an object", WithEvents(R"({"t": 0, "key": "A", "down": true}, 7)"), "runs/bad.json: event 1: an event is a JSON object"},
        {"unknown kind", WithEvents(R"({"t": 0, "key": "A", "down": true}, {"t": 1, "jump": true})"), "runs/bad.json: event 1: unknown kind (fields 'jump')"},
        {"two kinds", WithEvents(R"({"t": 1, "key": "A", "down": true, "press": "X"})"), "event 0: has two kinds, 'key' and 'press'"},
        {"missing t", WithEvents(R"({"key": "A", "down": true})"), "event 0: missing field 't'"},
        {"missing down", WithEvents(R"({"t": 1, "key": "A"})"), "event 0: missing field 'down'"},
        {"missing y", WithEvents(R"({"t": 1, "pointer": "down", "x": 3})"), "event 0: missing field 'y'"},
        {"missing to", WithEvents(R"({"t": 1, "drag": "Pieza1"})"), "event 0: missing field 'to'"},
        {"stray field", WithEvents(R"({"t": 1, "rotate": 3, "speed": 2})"), "event 0: unknown field 'speed' for a rotate event"},
        {"t backwards", WithEvents(R"({"t": 2, "key": "A", "down": true}, {"t": 1.5, "key": "A", "down": false})"), "event 1: 't' goes backwards"},
        {"negative t", WithEvents(R"({"t": -1, "key": "A", "down": true})"), "event 0: 't' must not be negative"},
        {"t not a number", WithEvents(R"({"t": "soon", "key": "A", "down": true})"), "event 0: 't' must be a number"},
        {"unknown key", WithEvents(R"({"t": 1, "key": "Hyper", "down": true})"), "event 0: unknown key 'Hyper'"},
        {"unknown letter", WithEvents(R"({"t": 1, "key": "W", "down": true, "letter": "Hyper"})"), "event 0: unknown letter 'Hyper'"},
        {"letter on a pointer", WithEvents(R"({"t": 1, "pointer": "up", "x": 1, "y": 1, "letter": "Z"})"), "event 0: unknown field 'letter' for a pointer event"},
        {"down not a flag", WithEvents(R"({"t": 1, "key": "A", "down": 1})"), "event 0: 'down' must be true or false"},
        {"pointer action", WithEvents(R"({"t": 1, "pointer": "hover", "x": 3, "y": 4})"), "event 0: 'pointer' must be down, move or up"},
        {"off the screen", WithEvents(R"({"t": 1, "pointer": "down", "x": 1280, "y": 4})"), "event 0: pointer position outside the 1280x720 screen"},
        {"empty press", WithEvents(R"({"t": 1, "press": ""})"), "event 0: 'press' must be a non-empty string"},
        {"drag to a point", WithEvents(R"({"t": 1, "drag": "Pieza1", "to": [1]})"), "event 0: 'to' must be a world position [x, y]"},
        {"rotate text", WithEvents(R"({"t": 1, "rotate": "left"})"), "event 0: 'rotate' must be a number"},
        {"wheel text", WithEvents(R"({"t": 1, "wheel": "up"})"), "event 0: 'wheel' must be a number"},
        {"rotate past a float", WithEvents(R"({"t": 1, "rotate": 1e300})"), "event 0: 'rotate' must be a number within a float's range"},
        {"wheel past a float", WithEvents(R"({"t": 1, "wheel": -1e39})"), "event 0: 'wheel' must be a number within a float's range"},
        {"drag past a float", WithEvents(R"({"t": 1, "drag": "Pieza1", "to": [0, 1e300]})"), "event 0: 'to' must be a world position [x, y] within a float's range"},
        {"t past the last frame", WithEvents(R"({"t": 1e300, "key": "A", "down": true})"), "event 0: 't' is later than the last frame"},
        {"t past the frames of a tiny frame time", R"({"version": 1, "frameTime": 1e-40, "events": [{"t": 1e3, "key": "A", "down": true}]})", "event 0: 't' is later than the last frame"},
    };
    for (const Case& c : cases) {
        // Rows that expect "event 1" put a sound event first, so a message that gave index 0 for
        // every event would fail.
        const std::string message = ErrorOf(c.text);
        // A malformed text that reads without complaint yields an empty message and fails here, so
        // each row also proves that the text is refused.
        EXPECT_THAT(message, ::testing::HasSubstr(c.message)) << c.what;
        // Many rows give only the later part of the message, so the file name is checked here for
        // all of them.
        EXPECT_THAT(message, ::testing::StartsWith("runs/bad.json: ")) << c.what;
    }
}

TEST(ReplayFile, WrittenTextReadsBackToTheSameEvents) {
    // The list has every kind of event, a key with a `letter` and one without, and both states of
    // `down`. All times lie on whole frames (0.1 s is frame 5, 1.5 s is frame 75), so rounding
    // plays no part in the comparison.
    Replay r = Replay::Parse(WithEvents(R"(
        {"t": 0.02, "key": "D", "down": true},
        {"t": 0.1, "key": "W", "down": true, "letter": "Z"},
        {"t": 0.3, "pointer": "move", "x": 10.25, "y": 20},
        {"t": 0.3, "press": "HUD/Pause"},
        {"t": 1, "drag": "Pieza2", "to": [3, -1.5]},
        {"t": 1.5, "rotate": 90},
        {"t": 1.5, "wheel": 1},
        {"t": 2, "key": "D", "down": false})"), "a.json");
    // A second file name tells the two parses apart: an error that names b.json comes from the
    // text ToText wrote, not from the input above.
    const Replay back = Replay::Parse(r.ToText(), "b.json");
    // Must stop the test on a difference, since the loop indexes both lists by the first one's
    // size.
    ASSERT_EQ(back.events.size(), r.events.size());
    EXPECT_FLOAT_EQ(back.frameTime, r.frameTime);
    for (size_t i = 0; i < r.events.size(); ++i) {
        // Every field is compared whatever the event's kind, so a value that strays into a field
        // its kind does not use shows up as well. A new field in ReplayEvent needs its own line
        // here, or losing it in ToText would go unnoticed.
        const ReplayEvent &a = r.events[i], &b = back.events[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        // Compares frames and not seconds, because the frame is what an event keeps of its `t`.
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.key, b.key) << i;
        EXPECT_EQ(a.letter, b.letter) << i;
        EXPECT_EQ(a.down, b.down) << i;
        EXPECT_EQ(a.position, b.position) << i;
        EXPECT_EQ(a.target, b.target) << i;
        EXPECT_EQ(a.to, b.to) << i;
        EXPECT_FLOAT_EQ(a.angle, b.angle) << i;
        EXPECT_FLOAT_EQ(a.notches, b.notches) << i;
    }
}
