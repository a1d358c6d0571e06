/*
 * Reads the current level through the GameManager and GeneralManager singletons, looked up afresh
 * on each call, so no pointer to them is kept across a scene change. Settled is meant to be polled
 * and times how long a victory or defeat screen has been up; that start time is the state it keeps
 * between calls. Finish takes a snapshot with Result and writes it as one line of JSON.
 */
#include "runhooks/LevelOutcome.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "level/GameManager.h"
#include "localization/SetText.h"
#include "platform/host/AppOptions.h"
#include "platform/run/RunError.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "progression/GeneralManager.h"
#include "progression/Quest.h"
#include "vehicle/CarController.h"

using nlohmann::ordered_json;

namespace {
bool Up(const Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }

bool Won(const GameManager& gm) { return gm.gameEnded; }
bool Failed(const GameManager& gm) { return gm.started && !gm.gameEnded && !gm.CanWin(); }

// The failure kind the defeat screen shows: its text key is "fallo_" + kind.
ordered_json ShownBreakType(const GameManager& gm) {
    if (!gm.failHud) return nullptr;
    for (const SetText* text : gm.failHud->GetComponentsInChildren<SetText>(true)) {
        const std::string& key = text->textCode;
        // The prefix is six characters long, so "fallo_3" yields 3 while a bare "fallo_" is passed
        // over. A suffix that stoi cannot read skips that text and the search goes on.
        if (key.rfind("fallo_", 0) == 0 && key.size() > 6) {
            try {
                return std::stoi(key.substr(6));
            } catch (const std::exception&) {
                continue;
            }
        }
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<RunHook> LevelOutcome::FromOptions(const AppOptions& o) {
    return std::make_unique<LevelOutcome>(o.Value("--result"));
}

bool LevelOutcome::Settled() {
    const GameManager* gm = GameManager::Instance.get();
    const bool up = gm && (Up(gm->victoryMenu) || Up(gm->failHud));
    if (!up) {
        // With no screen up the timer is disarmed, so a later screen has to last its full second
        // from the start.
        screenSince_ = -1;
        return false;
    }
    // Unscaled time keeps running when the time scale is 0. A screen first seen at 12.0 settles
    // the run from 12.9999 on.
    if (screenSince_ < 0) screenSince_ = Time::unscaledTime();
    // A hair under the second, so that frame times that do not add up exactly still count it.
    return Time::unscaledTime() - screenSince_ >= kResultScreenTime - 1e-4;
}

ordered_json LevelOutcome::Result(long long frames) {
    ordered_json r;
    const Scene* scene = Engine::Get().activeScene();
    r["scene"] = scene ? ordered_json(scene->name()) : ordered_json(nullptr);
    const GeneralManager* general = GeneralManager::Instance.get();
    const Quest* quest = general ? general->_currentQuest : nullptr;
    r["quest"] = quest ? ordered_json(quest->idQuest) : ordered_json(nullptr);
    const GameManager* gm = GameManager::Instance.get();
    r["outcome"] = gm && Won(*gm) ? "won" : gm && Failed(*gm) ? "failed" : "playing";
    r["breakType"] = gm && Failed(*gm) ? ShownBreakType(*gm) : ordered_json(nullptr);
    r["frames"] = frames;
    r["gameTime"] = Time::timeAsDouble();
    if (gm) {
        r["checkpoints"] = gm->checkPointnum;
        // A level without a cargo object reports 0 here, whereas no level at all gives null.
        r["cargoLeft"] = gm->cargamento ? gm->cargamento->childCount() : 0;
        r["requiredCargo"] = gm->requiredCargament;
    } else {
        r["checkpoints"] = r["cargoLeft"] = r["requiredCargo"] = nullptr;
    }
    // A quest with no stored value reads 0, the number of Locked.
    r["status"] = quest ? ordered_json(PlayerPrefs::GetInt(quest->idQuest, 0)) : ordered_json(nullptr);
    return r;
}

void LevelOutcome::Finish(long long frames) {
    if (resultFile_.empty()) return;
    std::ofstream out(resultFile_, std::ios::binary | std::ios::trunc);
    out << Result(frames).dump() << "\n";
    if (!out) throw RunError("--result: cannot write " + resultFile_);
}
