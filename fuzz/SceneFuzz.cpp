// Scene and prefab files through the loader the game uses, then one frame.
#include "FuzzSupport.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"

// The same file is loaded first as a scene and then as a prefab. Separate try blocks let the
// prefab loader run even when the scene is refused, and the prefab is destroyed before the next
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = fuzz::SharedEngine();
    const auto file = fuzz::InputFile(fuzz::Text(data, size), "Fuzz.json");
    try {
        engine.LoadSceneNow(file, "Fuzz", -1);
        engine.Frame(1.f / 60.f);
    } catch (const SceneError&) {
    }
    try {
        GameObject* prefab = SceneLoader::LoadPrefab(file, engine.templateScene());
        Object::DestroyImmediate(prefab);
    } catch (const SceneError&) {
    }
    return 0;
}
