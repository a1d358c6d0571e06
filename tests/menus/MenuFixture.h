#pragma once
// Main-menu tests on the game's own scenes: a fresh engine and an empty
// progress store per test (SceneFixture on the game's assets), the game started from its splash as at launch,
// the stand-in ad network on the stepped clock, links captured instead of
// opened, and presses on UI elements by their object path.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "platform/ui/SceneFixture.h"
#include "menus/MainMenuController.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/MobileAds.h"
#include "platform/host/UrlOpener.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "progression/GeneralManager.h"

class MenuFixture : public SceneFixture {
protected:
    MenuFixture() : SceneFixture(HAYRIDE_ASSET_DIR) {}

    void SetUp() override {
        SceneFixture::SetUp();
        Time::SetTimeScale(1);
        UrlOpener::Capture(false);
        AdSimulation& simulation = MobileAds::Simulation();
        saved_ = simulation;
        simulation = AdSimulation{};
        simulation.minLatency = simulation.maxLatency = 0.5;
        simulation.steppedClock = true;
        simulation.seed = 3;
    }
    void TearDown() override {
        SceneFixture::TearDown();
        UrlOpener::StopCapture();
        MobileAds::Simulation() = saved_;
        Time::SetTimeScale(1);
    }

    // The game's start: the first scene of the build list, then frames until the menu is up.
    void Launch() {
        const std::string first = ProjectSettings::Get().scenes.front();
        engine->LoadSceneNow(SceneManager::SceneFile(first), first, 0);
        for (int i = 0; i < 600 && Scene() != "MenuPrincipal"; ++i) Frames(1);
        ASSERT_EQ(Scene(), "MenuPrincipal");
        Frames(1);  // the menu's first frame: its start-up
    }
    // Back to the menu as a level leaves it.
    void ReturnToMenu() {
        SceneManager::LoadScene("MenuPrincipal");
        Frames(2);
        ASSERT_EQ(Scene(), "MenuPrincipal");
    }
    // Through the splash overlay and whatever comes first.
    void PastSplash() { Seconds(3.2f); }
    // A first launch with the settings panel opened over the map.
    void OpenSettings() {
        Launch();
        PastSplash();
        Key(KeyCode::Escape);  // the new friend's introduction
        Click("Canvas/Hud/SettingsButton");
    }

    static std::string Scene() { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    static bool Shown(const std::string& path) {
        GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    static MainMenuController* Menu() { return MainMenuController::Instance.get(); }
    static GeneralManager* Manager() { return GeneralManager::Instance.get(); }

    // The middle of an element on the screen.
    static Vector2 CentreOf(GameObject* obj) {
        const auto corners = obj->GetComponent<RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Click(const std::string& path) {
        GameObject* obj = At(path);
        ASSERT_NE(obj, nullptr) << path;
        Click(obj);
    }
    void Click(GameObject* obj) {
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name << " is not on screen";
        SceneFixture::Click(CentreOf(obj));
    }
    void Key(KeyCode key) {
        Input::PressKey(key);
        Frames(1);
        Input::ReleaseKey(key);
        Frames(1);
    }

    static bool Logged(const std::string& line) {
        const auto lines = Log::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }

private:
    AdSimulation saved_;
};
