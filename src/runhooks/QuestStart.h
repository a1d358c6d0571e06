#pragma once
// --quest ID: the run starts straight in a quest's level. The first scene of
// the build list is loaded as at launch, but only the objects it makes
// persistent stay (the progression manager with the audio manager); the rest
// of it goes before it runs. After their first frame, GeneralManager.OpenQuest
// opens the quest exactly as a map pin does, and the level loads at the end of
// the next frame. An id the level table does not have, or one whose level is
// not among the implemented scenes, ends the run with status 2, naming it.
#include <memory>
#include <string>

#include "platform/host/RunHook.h"

struct AppOptions;

class QuestStart : public RunHook {
public:
    // The hook "--quest ID" asks for, or null; throws RunError with --scene.
    static std::unique_ptr<RunHook> FromOptions(const AppOptions& options);
    explicit QuestStart(std::string questId) : questId_(std::move(questId)) {}

    bool LoadFirstScene(Engine& engine) override;
    void BeforeFrame(long long frame) override;

private:
    std::string questId_;
};
