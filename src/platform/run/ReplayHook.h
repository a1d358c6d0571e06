#pragma once
// --replay FILE: the run is repeatable (Time::MakeRepeatable) and takes the
// replay's frame time, the window (if any) stops feeding the player's own
// input, and the replay player feeds each frame. The run ends --frames N
// frames after the last event has been fed and its gesture is over; without
// --frames it ends once the game has come to rest at an outcome (a hook says
// it has settled), after 10 minutes of game time, or 10 minutes of frames
// after the last event (a game left paused), whichever comes first. A run
// that ends itself (headless, or with --frames) ends after 10 minutes of game
// time or of frames even while events still wait, saying so. Game time counts
// from the run's first frame. A windowed run without --frames goes on until it
// is closed.
#include <memory>
#include "platform/host/AppOptions.h"
#include "platform/run/ReplayPlayer.h"
#include "platform/host/RunHook.h"

class ReplayHook : public RunHook {
public:
    // The hook "--replay FILE" asks for, or null.
    static std::unique_ptr<RunHook> FromOptions(const AppOptions& options);
    // Throws ReplayError for a malformed file, RunError for a frame time that disagrees.
    explicit ReplayHook(const AppOptions& options);

    float FixedFrameTime() const override { return player_.replay().frameTime; }
    bool DecidesLength() const override { return endsItself_; }
    void BeforeFrame(long long frame) override;
    bool AfterFrame(long long frame, bool settled) override;

    static constexpr double kLongestRun = 600;  // seconds

private:
    bool PastLongestRun(long long frame) const;

    ReplayPlayer player_;
    int framesAfter_;        // --frames, or -1
    bool endsItself_;
    long long idleSince_ = -1;  // the first frame with every event fed, or -1
    double startTime_ = 0;      // game time as the run's first frame began
};
