/*
 * Starts a run inside one quest's level by letting the first build scene create its persistent
 * objects and then asking GeneralManager for the quest. LoadFirstScene has to run before
 * BeforeFrame, which looks up the manager that scene leaves behind. Each check throws RunError
 * with its own reason, so OpenQuest is reached only with an id that is in the level table, in the
 * implemented list and backed by a scene file.
 */
#include "runhooks/QuestStart.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/host/AppOptions.h"
#include "platform/run/RunError.h"
#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "progression/GeneralManager.h"

namespace {
std::string Listed(const std::vector<std::string>& ids) {
    std::string out;
    // The ids "a" and "b" give "a, b"; an empty list gives "none", so the error text still reads.
    for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out.empty() ? "none" : out;
}
}  // namespace

std::unique_ptr<RunHook> QuestStart::FromOptions(const AppOptions& o) {
    const std::string id = o.Value("--quest");
    if (id.empty()) return nullptr;
    if (!o.scene.empty()) throw RunError("--quest and --scene both say where the run starts; give one");
    return std::make_unique<QuestStart>(id);
}

bool QuestStart::LoadFirstScene(Engine& engine) {
    const auto& scenes = ProjectSettings::Get().scenes;
    if (scenes.empty()) throw RunError("--quest: the build list has no scenes to launch from");
    const std::string& first = scenes.front();
    Scene& scene =
        engine.LoadSceneNow(SceneManager::SceneFile(first), first, ProjectSettings::Get().BuildIndexOf(first));
    // What the launch scene made persistent has left it; the rest never runs.
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    // roots is a copy of the list, so the loop holds even if destroying an object changes the
    // scene's own.
    for (GameObject* root : roots) engine.DestroyNow(root);
    return true;
}

void QuestStart::BeforeFrame(long long frame) {
    // Acts on frame 1 alone; a later call would open the quest again.
    if (frame != 1) return;
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) throw RunError("--quest " + questId_ + ": the launch scene made no GeneralManager");
    const Quest* quest = manager->FindQuest(questId_);
    if (!quest) throw RunError("--quest " + questId_ + ": the level table has no quest '" + questId_ + "'");
    const auto& implemented = manager->implementedScenes;
    if (std::find(implemented.begin(), implemented.end(), questId_) == implemented.end()) {
        throw RunError("--quest " + questId_ + ": quest '" + questId_ + "' is not one of the implemented scenes (" +
                       Listed(implemented) + ")");
    }
    if (!SceneManager::SceneExists(questId_)) {
        throw RunError("--quest " + questId_ + ": quest '" + questId_ + "' has no scene file");
    }
    manager->OpenQuest(questId_);
}
