/*
 * Builds a JSON snapshot of the clocks and the loaded scenes, and writes it to a file. Take goes
 * through the root objects of each scene, flattens the tree under each root and lets DumpObject
 * describe the objects one by one. The JSON type keeps keys in the order they are set, so
 * reordering the assignments changes the text of the dump.
 */
#include "platform/run/StateDump.h"

#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/run/RunError.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Scene.h"

using nlohmann::ordered_json;

namespace {
ordered_json Vec(Vector3 v) { return ordered_json::array({v.x, v.y, v.z}); }

// Builds the path from the object upwards, putting each parent in front: a Label under Button
// under HUD gives "HUD/Button/Label". Siblings of the same name share one path.
std::string PathOf(const GameObject* o) {
    std::string path = o->name;
    for (const GameObject* p = o->parentObject(); p; p = p->parentObject()) path = p->name + "/" + path;
    return path;
}

ordered_json DumpObject(const GameObject* o) {
    ordered_json j;
    j["path"] = PathOf(o);
    j["tag"] = o->tag;
    j["layer"] = o->layer;
    j["activeSelf"] = o->activeSelf();
    j["activeInHierarchy"] = o->activeInHierarchy();
    const Transform* t = o->transform();
    j["position"] = Vec(t->position());
    j["eulerAngles"] = Vec(t->eulerAngles());
    j["localScale"] = Vec(t->localScale());
    // Starts as an explicit array so that an object without components prints [] and not null.
    ordered_json components = ordered_json::array();
    for (const auto& c : o->components()) {
        if (!c->IsDestroyPending()) components.push_back(ordered_json(c->Dump()));
    }
    j["components"] = std::move(components);
    return j;
}
}  // namespace

ordered_json StateDump::Take() {
    ordered_json out;
    out["frame"] = Time::frameCount();
    out["time"] = Time::timeAsDouble();
    out["unscaledTime"] = Time::unscaledTime();
    out["timeScale"] = Time::timeScale();
    ordered_json scenes = ordered_json::array();
    for (const auto& scene : Engine::Get().loadedScenes()) {
        ordered_json objects = ordered_json::array();
        for (const GameObject* root : scene->GetRootGameObjects()) {
            std::vector<GameObject*> all;
            root->CollectHierarchy(true, all);
            for (const GameObject* o : all) {
                if (!o->IsDestroyPending()) objects.push_back(DumpObject(o));
            }
        }
        // The JSON library reads a braced list of pairs that each start with a string as an
        // object, so each scene becomes one object with three keys.
        scenes.push_back({{"name", scene->name()}, {"buildIndex", scene->buildIndex()}, {"objects", std::move(objects)}});
    }
    out["scenes"] = std::move(scenes);
    return out;
}

void StateDump::Write(const std::string& file) {
    // Opening empties an existing file before Take runs; binary mode keeps line ends as "\n" on
    // each platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Take().dump(1) << "\n";
    // A failed open leaves the stream in a failed state too, so this test also catches a path that
    // could not be opened.
    if (!out) throw RunError("--dump: cannot write " + file);
}
