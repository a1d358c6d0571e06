#pragma once
// Shared set-up for engine-level tests: a fresh engine per test, the log
// cleared, fixture folders for scenes, and a scratch directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

// Each coordinate of `actual` within `tolerance` of `expected`; `what`, when
// given, names the case in a failure.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-6f, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        engine = std::make_unique<Engine>();
        // A parameterised test's name holds a '/', which would nest the scratch folder
        // inside one that TearDown never removes.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        scratch = std::filesystem::temp_directory_path() / ("hayride-test-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(scratch);
        Log::SetEcho(true);
    }

    // Writes a scene file into the scratch folder and returns its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        auto path = scratch / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }

    void Frames(int n, float dt = 1.f / 60.f) { engine->RunFrames(n, dt); }

    // An object of the active scene by its path from a root ("Cart/Chassis"), inactive
    // ones too; among roots of one name, the first under which the path leads somewhere.
    static GameObject* FindByPath(const std::string& path) {
        const size_t slash = path.find('/');
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (root->name != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    std::unique_ptr<Engine> engine;
    std::filesystem::path scratch;
};
