#pragma once
// Shared set-up for the level's on-screen side: the level tests' managers and
// helpers, on a track of our own (Level41: flat, three checkpoints, the goal)
// that carries the game's HUD, pedals and result screens as prefabs, on the
// 1280x720 screen. Screen points of the controls as the prefabs place them.
#include <initializer_list>
#include <string>
#include <type_traits>

#include "level/LevelTest.h"
#include "platform/core/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "progression/Quest.h"

// Fills one of the progression manager's picture lists with these pictures,
// whichever way the list holds them.
template <class List>
void Pictures(List& list, std::initializer_list<const char*> paths) {
    list.clear();
    for (const char* p : paths) {
        if constexpr (std::is_same_v<typename List::value_type, std::string>) {
            list.push_back(p);
        } else {
            list.push_back(Sprite::Load(p));
        }
    }
}

inline std::string LevelUiFixtureDir() { return std::string(HAYRIDE_TEST_DIR) + "/level/fixtures/ui"; }

class LevelUiTest : public LevelTest {
protected:
    static void SetUpTestSuite() {
        LevelTest::SetUpTestSuite();
        SceneManager::AddSceneDirectory(LevelUiFixtureDir());
    }

    void SetUp() override {
        LevelTest::SetUp();
        Screen::SetSize(1280, 720);
    }

    // The managers on our quest table; `edit` may change the quest record before its
    // scene loads (time limit, character, cargo); then the quest opens as a pin opens it.
    void OpenTrack(const std::function<void(Quest&)>& edit = {}, const std::string& id = "Level41",
                   const std::string& table = LevelUiFixtureDir() + "/Levels.csv") {
        GameObject* managers = Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
        general = managers->GetComponent<GeneralManager>();
        general->levelTableFile = table;
        general->implementedScenes = {id};
        Frames(1);
        Quest* quest = general->FindQuest(id);
        ASSERT_TRUE(quest) << id << " is in the table";
        if (edit) edit(*quest);
        general->OpenQuest(id);
        Frames(1);
        ASSERT_TRUE(GameManager::Instance) << "the track has a level controller";
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance->started; }, 1)) << "play begins 0.2 s in";
    }

    // An object of the loaded scene by its path from a root ("HUD/Pause/Panel").
    static GameObject* At(const std::string& path) { return FindByPath(path); }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& path) {
        GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }

    // The pointer pressed on a screen point for a frame, held, and let go.
    void PointerDown(Vector2 at) {
        Input::MovePointer(at);
        Input::PressPointer();
        Frames(1);
    }
    void PointerUp() {
        Input::ReleasePointer();
        Frames(1);
    }
    void Tap(Vector2 at) {
        PointerDown(at);
        PointerUp();
    }

    static constexpr Vector2 kBrakePedal{124, 160};
    static constexpr Vector2 kGasPedal{1156, 160};
    static constexpr Vector2 kPauseButton{1216, 656};
    static constexpr Vector2 kRestartButton{1108, 656};
    static constexpr Vector2 kHintButton{1000, 656};
};
