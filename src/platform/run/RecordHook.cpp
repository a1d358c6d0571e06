/*
 * Listens to the input layer during a run and writes what it heard as a replay file. The
 * constructor registers Heard as the feed listener; each event is stamped with frame_, which
 * AfterFrame moves on, and is added to replay_ in the order it came. Finish turns the collected
 * events into text in one go, so nothing reaches the disk before then.
 */
#include "platform/run/RecordHook.h"

#include <fstream>
#include <memory>

#include "platform/host/AppOptions.h"
#include "platform/run/RunError.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace {
Vector2 ToReplayScreen(Vector2 pixels) {
    return {pixels.x * Replay::kScreenWidth / static_cast<float>(Screen::width()),
            pixels.y * Replay::kScreenHeight / static_cast<float>(Screen::height())};
}

// Replay::Load refuses x of 1280 or more and negative positions, so a pointer dragged out of the
// window is held at the edge: x = 1300 becomes 1279 and x = -5 becomes 0.
Vector2 OnReplayScreen(Vector2 p) {
    auto clamp = [](float v, float hi) { return v < 0 ? 0.f : v > hi ? hi : v; };
    return {clamp(p.x, Replay::kScreenWidth - 1.f), clamp(p.y, Replay::kScreenHeight - 1.f)};
}
}  // namespace

std::unique_ptr<RunHook> RecordHook::FromOptions(const AppOptions& o) {
    if (o.record.empty()) return nullptr;
    return std::make_unique<RecordHook>(o);
}

RecordHook::RecordHook(const AppOptions& o) : file_(o.record) {
    replay_.file = o.record;
    replay_.frameTime = o.frameTime;
    // Cross-multiplying compares the shapes exactly in whole numbers: 1920x1080 gives 1382400 on
    // both sides.
    if (Screen::width() * Replay::kScreenHeight != Screen::height() * Replay::kScreenWidth) {
        Log::Warning("recording in a window that is not 16:9: pointer positions are scaled to 1280x720");
    }
    Input::SetFeedListener([this](const InputFeed& feed) { Heard(feed); });
    // The recording must play back to the same run.
    Time::MakeRepeatable();
}

// The listener holds a pointer to this hook, so it must be gone before the hook is.
RecordHook::~RecordHook() { Input::SetFeedListener({}); }

void RecordHook::Heard(const InputFeed& feed) {
    ReplayEvent e;
    e.frame = frame_;
    // The time is the frame's own start, so that dividing by frameTime and rounding gives the
    // frame back: frame 3 at 0.02 s is stored as 0.06 and read as 3.
    e.t = static_cast<double>(frame_) * replay_.frameTime;
    e.position = OnReplayScreen(ToReplayScreen(feed.position));
    switch (feed.kind) {
        case InputFeed::Kind::KeyDown:
        case InputFeed::Kind::KeyUp:
            e.kind = ReplayEvent::Kind::Key;
            e.key = feed.key;
            e.letter = feed.letter;
            e.down = feed.kind == InputFeed::Kind::KeyDown;
            break;
        case InputFeed::Kind::Scroll:
            if (feed.notches.y == 0) return;  // the game reads the vertical wheel only
            e.kind = ReplayEvent::Kind::Wheel;
            e.notches = feed.notches.y;
            break;
        case InputFeed::Kind::PointerMove:
            e.kind = ReplayEvent::Kind::Pointer;
            e.pointer = ReplayEvent::PointerAction::Move;
            DropMovesOfThisFrame();
            break;
        case InputFeed::Kind::PointerDown:
        case InputFeed::Kind::PointerUp:
            if (feed.button != 0) return;  // the game reads the primary pointer only
            e.kind = ReplayEvent::Kind::Pointer;
            e.pointer = feed.kind == InputFeed::Kind::PointerDown ? ReplayEvent::PointerAction::Down
                                                                  : ReplayEvent::PointerAction::Up;
            // A press or release carries the pointer's position: the moves before it are part of it.
            DropMovesOfThisFrame();
            break;
    }
    e.index = replay_.events.size();
    replay_.events.push_back(e);
}

void RecordHook::DropMovesOfThisFrame() {
    // Only the pointer's last position in a frame reaches the game.
    std::erase_if(replay_.events, [this](const ReplayEvent& e) {
        // Moves of earlier frames stay, as do this frame's presses and releases.
        return e.frame == frame_ && e.kind == ReplayEvent::Kind::Pointer && e.pointer == ReplayEvent::PointerAction::Move;
    });
}

bool RecordHook::AfterFrame(long long frame, bool) {
    // What is fed once frame 4 is over can first take effect in frame 5.
    frame_ = frame + 1;
    return false;
}

void RecordHook::Finish(long long) {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << replay_.ToText();
    // A failed open shows here too, because the stream stays in its failed state through the
    // write.
    if (!out) throw RunError("--record: cannot write " + file_);
    Log::Tell("recorded " + std::to_string(replay_.events.size()) + " input events to " + file_);
}
