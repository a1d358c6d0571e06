#include "runhooks/RegisterRunHooks.h"

#include <memory>

#include "platform/host/AppHooks.h"
#include "platform/host/AppOptions.h"
#include "platform/run/ReplayGestures.h"
#include "platform/schema/Schema.h"
#include "runhooks/LevelOutcome.h"
#include "runhooks/MonkeyRun.h"
#include "runhooks/PieceGestures.h"
#include "runhooks/QuestStart.h"
#include "runhooks/checks/UiCheck.h"

void RegisterRunHooks() {
    static bool done = false;
    if (done) return;
    done = true;

    // Every component kind of the run hooks' folder, one line each, by folder, sorted.
    // checks/
    RegisterComponent<UiCheck>("UiCheck");

    ReplayGestures::Install(std::make_unique<PieceGestures>());

    // Run hooks, made and called in this order, after the engine's.
    AppHooks::AddRunHook(LevelOutcome::FromOptions);
    AppHooks::AddRunHook(MonkeyRun::FromOptions);
    AppHooks::AddRunHook(QuestStart::FromOptions);

    AppOptions::AddGameOption("--result", "FILE", "write the level's outcome as JSON when the run ends");
    AppOptions::AddGameOption("--monkey", "SEED", "play with random input from SEED, checking the game every frame");
    AppOptions::AddGameOption("--quest", "ID", "start in quest ID's level, as its map pin opens it");
}
