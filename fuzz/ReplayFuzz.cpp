// Replay files: read, written back the way a recording writes them and read
// again, then played into the input layer over the frames their events fall on.
#include <cmath>
#include <set>

#include "FuzzSupport.h"
#include "platform/run/Replay.h"
#include "platform/run/ReplayError.h"
#include "platform/run/ReplayPlayer.h"
#include "platform/core/Input.h"

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// What the reader promises of every replay it accepts.
void CheckAccepted(const Replay& r) {
    if (!(r.frameTime > 0) || r.frameTime > 1) fuzz::Broken("an accepted frame time outside (0, 1]");
    long long previous = 0;
    for (const ReplayEvent& e : r.events) {
        if (!std::isfinite(e.t) || e.t < 0) fuzz::Broken("an accepted event time that is negative or not finite");
        if (e.frame < previous) fuzz::Broken("an accepted event falls on an earlier frame than the one before it");
        previous = e.frame;
        if (!Finite(e.position) || !Finite(e.to) || !std::isfinite(e.angle) || !std::isfinite(e.notches)) {
            fuzz::Broken("an accepted event holds a number that is not finite");
        }
    }
}

// A recording of the same input reads back as the same steps.
void CheckRoundTrip(const Replay& r) {
    Replay back;
    try {
        back = Replay::Parse(r.ToText(), "Written.json");
    } catch (const ReplayError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Broken("a replay as written back is refused");
    }
    if (back.events.size() != r.events.size()) fuzz::Broken("a replay written back has another number of events");
    for (size_t i = 0; i < r.events.size(); ++i) {
        const ReplayEvent &a = r.events[i], &b = back.events[i];
        if (a.kind != b.kind || a.key != b.key || a.down != b.down || a.pointer != b.pointer || a.target != b.target) {
            fuzz::Broken("a replay written back reads as other steps");
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = fuzz::SharedEngine();
    Replay replay;
    try {
        replay = Replay::Parse(std::string(fuzz::Text(data, size)), "Fuzz.json");
    } catch (const ReplayError&) {
        return 0;
    }
    CheckAccepted(replay);
    CheckRoundTrip(replay);

    // Play it: the frames that have events, and a few after for gestures to finish.
    std::set<long long> frames;
    for (const ReplayEvent& e : replay.events) {
        for (long long f = e.frame; f < e.frame + 4; ++f) frames.insert(f);
    }
    const float frameTime = replay.frameTime;
    ReplayPlayer player(std::move(replay));
    try {
        for (long long f : frames) {
            player.BeforeFrame(f);
            engine.Frame(frameTime);
        }
    } catch (const ReplayError&) {
    }
    Input::ReleasePointer(0);
    engine.Frame(frameTime);
    return 0;
}
