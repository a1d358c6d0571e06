#include "platform/run/ReplayHook.h"

#include <cmath>
#include <memory>

#include "platform/host/AppOptions.h"
#include "platform/run/RunError.h"
#include "platform/host/Window.h"
#include "platform/core/Time.h"

std::unique_ptr<RunHook> ReplayHook::FromOptions(const AppOptions& o) {
    if (o.replay.empty()) return nullptr;
    return std::make_unique<ReplayHook>(o);
}

ReplayHook::ReplayHook(const AppOptions& o)
    : player_(Replay::Load(o.replay)), framesAfter_(o.frames), endsItself_(o.headless || o.frames >= 0) {
    const float ft = player_.replay().frameTime;
    if (o.frameTimeGiven && std::fabs(o.frameTime - ft) > 1e-6f) {
        throw RunError("--frame-time " + std::to_string(o.frameTime) + " differs from the frameTime " +
                       std::to_string(ft) + " of " + o.replay);
    }
    if (Window* w = Window::Current()) w->SetFeedsInput(false);
    Time::MakeRepeatable();
}

void ReplayHook::BeforeFrame(long long frame) { player_.BeforeFrame(frame); }

bool ReplayHook::AfterFrame(long long frame, bool settled) {
    if (!player_.done()) return false;
    if (idleSince_ < 0) idleSince_ = frame + 1;
    if (!endsItself_) return false;
    const long long idleFrames = frame + 1 - idleSince_;
    if (framesAfter_ >= 0) return idleFrames >= framesAfter_;
    return settled || Time::timeAsDouble() >= kLongestRun ||
           static_cast<double>(idleFrames) * player_.replay().frameTime >= kLongestRun;
}
