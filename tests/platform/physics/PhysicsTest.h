#pragma once
// Shared set-up for physics tests: scenes from inline JSON or fixture files,
// objects by path, and frames of exactly one fixed step.
#include <string>

#include "TestSupport.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneError.h"
#include "platform/object/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"

class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    // A scene whose "objects" array is `objects`.
    Scene& LoadObjects(const std::string& objects) {
        const auto file = WriteFile("Scene.json", "{\"objects\": [" + objects + "]}");
        return engine->LoadSceneNow(file, "Scene", -1);
    }
    Scene& LoadFixture(const std::string& name) {
        const std::string file = std::string(HAYRIDE_TEST_DIR) + "/platform/physics/fixtures/" + name + ".json";
        return engine->LoadSceneNow(file, name, -1);
    }
    // The message of the SceneError that loading `objects` raises ("" when it loads).
    std::string LoadError(const std::string& objects) {
        try {
            LoadObjects(objects);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }

    // An object by its path from a root of the active scene ("Cart/Chassis").
    static GameObject* Find(const std::string& path) { return FindByPath(path); }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static Vector3 Pos(const std::string& path) { return Find(path)->transform()->position(); }

    // Frames of one fixed step each.
    void Steps(int n) { Frames(n, kStep); }
};
