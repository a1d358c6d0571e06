#pragma once
// Engine tests that draw: resources written by the test under a scratch
// assets folder, and (RenderTest) a render system on the null backend.
#include <memory>

#include "TestSupport.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Resources.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

class ScratchAssetsTest : public EngineTest {
protected:
    void TearDown() override {
        Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);
        ProjectSettings::Reload();
        EngineTest::TearDown();
    }
    // A resource found through <scratch>/assets, which keeps the project's tags and layers.
    void WriteResource(const std::string& path, const std::string& text) {
        WriteFile("assets/resources/" + path, text);
        const auto project = scratch / "assets/project.json";
        if (!std::filesystem::exists(project)) {
            std::filesystem::copy_file(std::filesystem::path(HAYRIDE_ASSET_DIR) / "project.json", project);
        }
        Resources::SetAssetRoot(scratch / "assets");
        ProjectSettings::Reload();
    }
    Scene& LoadScene(const std::string& text) {
        return engine->LoadSceneNow(WriteFile("Scene.json", text), "Scene", -1);
    }
};

class RenderTest : public ScratchAssetsTest {
protected:
    void SetUp() override {
        ScratchAssetsTest::SetUp();
        Screen::SetSize(1280, 720);
        auto renderer = std::make_unique<NullRenderer>();
        null = renderer.get();
        engine->AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
    }

    NullRenderer* null = nullptr;
};
