#pragma once
// --record FILE in the windowed game: the run is repeatable and steps at the
// fixed frame time (--frame-time), so that the recording plays back to the
// same result, and every key, wheel and pointer event the window feeds is
// written down with the frame it applies at. Within a frame only the
// pointer's last move counts, as in the input layer. Positions are scaled to
// the 1280x720 replay screen. The file is written when the run ends.
#include <memory>
#include <string>

#include "platform/host/AppOptions.h"
#include "platform/run/Replay.h"
#include "platform/host/RunHook.h"
#include "platform/core/Input.h"

class RecordHook : public RunHook {
public:
    // The hook "--record FILE" asks for, or null.
    static std::unique_ptr<RunHook> FromOptions(const AppOptions& options);
    explicit RecordHook(const AppOptions& options);
    ~RecordHook() override;

    float FixedFrameTime() const override { return replay_.frameTime; }
    bool AfterFrame(long long frame, bool settled) override;
    void Finish(long long frames) override;

    // What a fed event becomes in the recording (frame `frame`).
    void Heard(const InputFeed& feed);
    const Replay& recording() const { return replay_; }

private:
    void DropMovesOfThisFrame();

    std::string file_;
    Replay replay_;
    long long frame_ = 0;  // the frame that events fed now apply at
};
