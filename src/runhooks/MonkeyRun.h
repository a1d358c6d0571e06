#pragma once
// --monkey SEED: the game played by a monkey. Random pointer, key and wheel
// input from the seed (MonkeyHand) goes in before every frame, and after
// every frame the invariants of MonkeyWatch are checked. The run is
// repeatable, so the same command with the same seed plays the same game:
// the first broken invariant ends the run with status 2 and a message that
// names the seed, the frame, the scene, what the hands were doing and the
// command that plays the run again up to that frame. The game's quit button
// does not end it: the request is taken back and the hands play on. Needs
// --frames (or a window to close); it cannot be combined with a replay.
#include <cstdint>
#include <memory>
#include <string>

#include "runhooks/MonkeyHand.h"
#include "runhooks/MonkeyWatch.h"
#include "platform/host/RunHook.h"

struct AppOptions;

class MonkeyRun : public RunHook {
public:
    // The hook "--monkey SEED" asks for, or null; throws RunError for a bad seed or with --replay.
    static std::unique_ptr<RunHook> FromOptions(const AppOptions& options);
    MonkeyRun(uint32_t seed, std::string startArguments);

    void BeforeFrame(long long frame) override;
    bool AfterFrame(long long frame, bool settled) override;

private:
    uint32_t seed_;
    std::string start_;  // how the run started: "--quest ID" or "--scene NAME", or empty
    MonkeyHand hand_;
    MonkeyWatch watch_;
};
