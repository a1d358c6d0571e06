#pragma once
// Shared set-up for level tests: the persistent managers made from their
// prefab as the game makes them, a small quest table whose ids are the test
// tracks under tests/level/fixtures, and a quest opened the way a map pin
// opens it. Frames run at 1/60 s; helpers hold a pedal and wait for states.
#include <functional>
#include <string>

#include "TestSupport.h"
#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "progression/GeneralManager.h"
#include "vehicle/CarController.h"

inline std::string LevelFixtureDir() { return std::string(HAYRIDE_TEST_DIR) + "/level/fixtures"; }

class LevelTest : public EngineTest {
protected:
    static void SetUpTestSuite() { SceneManager::AddSceneDirectory(LevelFixtureDir()); }

    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Reset();
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        PlayerPrefs::Reset();
        EngineTest::TearDown();
    }

    // The persistent managers on the quest table of the test tracks, then the quest's
    // scene loaded through OpenQuest and played until play has begun.
    void OpenQuest(const std::string& id) {
        GameObject* managers = Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
        general = managers->GetComponent<GeneralManager>();
        general->levelTableFile = LevelFixtureDir() + "/Levels.csv";
        general->implementedScenes = {"TrackGentle", "TrackTipOver", "TrackBumpy", "TrackTimed", "TrackFlat", "TrackRoof", "TrackWest", "TrackTwoWagons", "TrackPieces"};
        Frames(1);
        general->OpenQuest(id);
        Frames(1);
        ASSERT_TRUE(GameManager::Instance) << "the track has a level controller";
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance->started; }, 1)) << "play begins 0.2 s in";
    }

    static GameManager& Gm() { return *GameManager::Instance; }
    static CarController& Car() { return *GameManager::Instance->carController; }
    static float CarX() { return Car().transform()->position().x; }
    static int CargoLeft() { return Gm().cargamento ? Gm().cargamento->childCount() : -1; }
    static bool Failed() { return Gm().failHud && Gm().failHud->activeSelf(); }

    // Frames until `done` holds (true) or `seconds` of frames have run (false); the pedal
    // state is held at `pedal` on the live vehicle every frame when it is not NaN.
    bool RunUntil(const std::function<bool()>& done, float seconds, float pedal = kNoPedal) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (pedal == pedal && GameManager::Instance && GameManager::Instance->carController) HoldPedal(pedal);
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    // The live vehicle's pedal state set as its pedals would: 1 gas, -1 brake, 0 none.
    static void HoldPedal(float pedal) {
        if (pedal > 0) {
            Car().Acceleration();
        } else if (pedal < 0) {
            Car().Brake();
        } else {
            Car().GasBrakeRelease();
        }
    }
    void Drive(float seconds, float pedal = 1) {
        RunUntil([] { return false; }, seconds, pedal);
    }

    // Whether an effect with this clip is playing on the audio manager now.
    static bool Playing(const std::shared_ptr<AudioClip>& clip) {
        for (const auto& s : AudioManager::Instance->fxSources()) {
            if (s && s->clip() == clip && s->isPlaying()) return true;
        }
        return false;
    }
    static const AudioList& Clips() { return *AudioList::instance; }

    static constexpr float kNoPedal = __builtin_nanf("");
    GeneralManager* general = nullptr;
};
