#pragma once
// Scene tests on a fixture folder of their own: a fresh engine, the folder as
// the asset root (scenes and resources), an empty progress store, a known
// window size, and objects found by their path.
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "platform/object/GameObject.h"
#include "platform/core/Input.h"
#include "platform/object/Transform.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Resources.h"
#include "platform/render/Screen.h"

class SceneFixture : public EngineTest {
protected:
    explicit SceneFixture(std::filesystem::path assets) : assets_(std::move(assets)) {}

    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Reset();
        ProjectSettings::Get();  // the game's tags and layers, read before the asset folder moves
        previousRoot_ = Resources::AssetRoot();
        Resources::SetAssetRoot(assets_);
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetAssetRoot(previousRoot_);
        Screen::SetSize(1280, 720);
        PlayerPrefs::Reset();
    }

    void Load(const std::string& scene) { engine->LoadSceneNow(SceneManager::SceneFile(scene), scene, -1); }

    // An object by its path from a root ("Canvas/Panel/Ok").
    static GameObject* At(const std::string& path) { return FindByPath(path); }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // The pointer pressed and released at a screen point, a frame each.
    void Press(Vector2 at) {
        Input::MovePointer(at);
        Input::PressPointer();
        Frames(1);
    }
    void Release(Vector2 at) {
        Input::MovePointer(at);
        Input::ReleasePointer();
        Frames(1);
    }
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

private:
    std::filesystem::path assets_;
    std::filesystem::path previousRoot_;
};
