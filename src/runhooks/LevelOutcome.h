#pragma once
// How the level of a run stands, for the program: whether it has come to
// rest at an outcome (a result screen up for a second, which ends a headless
// replay) and, with --result FILE, one JSON object written when the run ends:
//
//   {"scene": "Level0", "quest": "Level0", "outcome": "won", "breakType": null,
//    "frames": 1200, "gameTime": 19.98, "checkpoints": 1, "cargoLeft": 3,
//    "requiredCargo": 3, "status": 3}
//
// outcome is "won" once the goal was accepted, "failed" while a reported
// failure stands (until a restart), else "playing"; breakType is the failure
// kind the defeat screen shows (null when none); status is the quest's stored
// status (0..3, null without a quest). Without a level controller the level
// fields are null and the outcome "playing".
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/host/RunHook.h"

struct AppOptions;

class LevelOutcome : public RunHook {
public:
    // Every run's outcome watcher, writing "--result FILE" when given.
    static std::unique_ptr<RunHook> FromOptions(const AppOptions& options);
    explicit LevelOutcome(std::string resultFile) : resultFile_(std::move(resultFile)) {}

    bool Settled() override;
    void Finish(long long frames) override;

    static nlohmann::ordered_json Result(long long frames);
    static constexpr double kResultScreenTime = 1;  // seconds a result screen is up before a run settles

private:
    std::string resultFile_;   // empty: no --result
    double screenSince_ = -1;  // unscaled time the result screen came up, or -1
};
