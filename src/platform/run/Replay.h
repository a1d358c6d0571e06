#pragma once
// A recorded run's input: the replay file format, read and written.
//
//   {"version": 1, "frameTime": 0.0166667, "events": [
//      {"t": 0.5, "key": "Right", "down": true},
//      {"t": 4.0, "pointer": "down", "x": 640, "y": 360},
//      {"t": 5.0, "press": "HUD/PauseButton"},
//      {"t": 6.0, "drag": "Pieza1", "to": [12.5, 1.0]},
//      {"t": 7.0, "rotate": 45},
//      {"t": 8.0, "wheel": -1}]}
//
// `t` is seconds since the first frame, counted as frames x frameTime on the
// unscaled clock; an event is fed just before frame round(t / frameTime)
// (frame 0 is the first), and events of the same frame in file order. Keys
// use SDL's key names; pointer positions are pixels, bottom-left origin, on
// the 1280x720 screen of headless runs. A key is named by its place (the US
// key there); "letter" adds, when the recording's layout printed another one on
// it, that letter, which shortcuts named by their letter (Ctrl+Z) follow. `press` names a UI element by its
// object path; `drag` and `rotate` are the game's piece steps, which the game
// turns into pointer gestures (ReplayGestures); `wheel` turns the scroll wheel
// by notches (positive away from the user).
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/math/Vector2.h"

struct ReplayEvent {
    enum class Kind { Key, Pointer, Press, Drag, Rotate, Wheel };
    enum class PointerAction { Down, Move, Up };

    Kind kind = Kind::Key;
    double t = 0;
    long long frame = 0;  // the frame it is fed before
    size_t index = 0;     // its place in the file's event list

    KeyCode key = KeyCode::None;  // Key: the key's place, named as on a US keyboard
    bool down = false;            // Key
    KeyCode letter = KeyCode::None;  // Key: the letter the player's layout printed on it, when not `key`
    PointerAction pointer = PointerAction::Move;
    Vector2 position;             // Pointer: screen pixels
    std::string target;           // Press: object path; Drag: piece name
    Vector2 to;                   // Drag: world x, y
    float angle = 0;              // Rotate: degrees
    float notches = 0;            // Wheel
};

class Replay {
public:
    static constexpr int kVersion = 1;
    static constexpr int kScreenWidth = 1280, kScreenHeight = 720;
    // Frames are counted in a long long and reached through a double: past
    // 2^53 neither counts them one by one.
    static constexpr long long kLastFrame = 1LL << 53;

    std::string file;  // where it was read from, for messages
    float frameTime = 1.f / 60.f;
    std::vector<ReplayEvent> events;

    // The largest replay file: hours of recorded input fit many times over.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // Throws ReplayError naming the file (and the event) for anything malformed,
    // and for a file that is not a regular one (a folder, a FIFO, /dev/zero) or
    // is larger than kMaxFileBytes: those are never read.
    static Replay Load(const std::filesystem::path& path);
    static Replay Parse(const std::string& text, const std::string& file);

    // The file's JSON text (a recording's output).
    std::string ToText() const;
    // The frame the last event is fed before (-1 with no events).
    long long lastFrame() const { return events.empty() ? -1 : events.back().frame; }

private:
    static Replay ReadDocument(const nlohmann::json& doc, const std::string& file);
};
