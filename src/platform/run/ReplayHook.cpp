/*
 * Ties a replay named in the options to the run: it feeds the recorded events and decides when the
 * run is over. Construction loads the file, checks its frame time and makes the clock repeatable.
 * After that BeforeFrame hands each frame to the player, and AfterFrame watches for the player to
 * be done and then measures how long the run has idled. The game-time limits count from the time
 * noted at frame 0, so BeforeFrame(0) has to come before any AfterFrame.
 */
#include "platform/run/ReplayHook.h"

#include <cmath>
#include <memory>

#include "platform/host/AppOptions.h"
#include "platform/run/RunError.h"
#include "platform/host/Window.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

std::unique_ptr<RunHook> ReplayHook::FromOptions(const AppOptions& o) {
    if (o.replay.empty()) return nullptr;
    return std::make_unique<ReplayHook>(o);
}

ReplayHook::ReplayHook(const AppOptions& o)
    : player_(Replay::Load(o.replay)), framesAfter_(o.frames), endsItself_(o.unattended()) {
    const float ft = player_.replay().frameTime;
    // The tolerance absorbs decimal rounding: 0.0166667 against 1/60 is about 3e-8 off and passes,
    // 0.02 throws.
    if (o.frameTimeGiven && std::fabs(o.frameTime - ft) > 1e-6f) {
        throw RunError("--frame-time " + std::to_string(o.frameTime) + " differs from the frameTime " +
                       std::to_string(ft) + " of " + o.replay);
    }
    if (Window* w = Window::Current()) w->SetFeedsInput(false);
    Time::MakeRepeatable();
}

void ReplayHook::BeforeFrame(long long frame) {
    if (frame == 0) startTime_ = Time::timeAsDouble();
    player_.BeforeFrame(frame);
}

// A run that ends itself never outlasts kLongestRun of game time or of frames
// while events still wait: one stamped far ahead (t: 1e12) would hold it for ever.
bool ReplayHook::PastLongestRun(long long frame) const {
    const bool past = Time::timeAsDouble() - startTime_ >= kLongestRun ||
                      static_cast<double>(frame + 1) * player_.replay().frameTime >= kLongestRun;
    if (past) {
        Log::Warning(player_.replay().file + ": the run ends at its longest, " + std::to_string(int(kLongestRun)) +
                     " s, before the events still waiting were played");
    }
    return past;
}

bool ReplayHook::AfterFrame(long long frame, bool settled) {
    if (!player_.done()) return endsItself_ && PastLongestRun(frame);
    if (idleSince_ < 0) idleSince_ = frame + 1;
    if (!endsItself_) return false;
    // If the player is done after frame 10, idleSince_ is 11 and idleFrames is 0; with
    // framesAfter_ 5 the run ends after frame 15.
    const long long idleFrames = frame + 1 - idleSince_;
    if (framesAfter_ >= 0) return idleFrames >= framesAfter_;
    return settled || Time::timeAsDouble() - startTime_ >= kLongestRun ||
           static_cast<double>(idleFrames) * player_.replay().frameTime >= kLongestRun;
}
