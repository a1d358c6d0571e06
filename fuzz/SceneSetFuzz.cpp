// A scene with the prefabs it names, through the loader the game uses, then
// one frame. The scene harness reads one file; faults that lie between files
// (prefabs nesting, multiplying, naming each other) need several at once.
//
// Input: the scene file's text, then any number of prefabs, each after a line
// "--- NAME" (NAME of letters, digits and '_'), which the scene and the other
// prefabs reach as the resource "Fuzz/NAME". The game's own resources are
// there too, so a scene may mix both.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"

namespace {
namespace fs = std::filesystem;

// An asset folder of this process: the game's project settings and resources
// linked in, and a folder Fuzz/ of its own for the input's prefabs.
const fs::path& Assets() {
    static const fs::path root = [] {
        const fs::path assets = fuzz::Scratch() / "assets";
        const fs::path shipped = HAYRIDE_ASSET_DIR;
        fs::create_directories(assets / "resources");
        std::error_code ec;
        fs::create_symlink(shipped / "project.json", assets / "project.json", ec);
        for (const auto& entry : fs::directory_iterator(shipped / "resources")) {
            fs::create_symlink(entry.path(), assets / "resources" / entry.path().filename(), ec);
        }
        return assets;
    }();
    return root;
}

bool GoodName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

// Writes the prefabs of the input into Fuzz/ and returns the scene's text.
std::string_view WritePrefabs(std::string_view input) {
    const fs::path folder = Assets() / "resources" / "Fuzz";
    fs::remove_all(folder);
    fs::create_directories(folder);
    constexpr std::string_view kMark = "\n--- ";
    const size_t first = input.find(kMark);
    const std::string_view scene = input.substr(0, first);
    for (size_t at = first; at != std::string_view::npos;) {
        const size_t nameStart = at + kMark.size();
        const size_t lineEnd = input.find('\n', nameStart);
        if (lineEnd == std::string_view::npos) break;
        const size_t next = input.find(kMark, lineEnd);
        const std::string_view name = input.substr(nameStart, lineEnd - nameStart);
        const std::string_view text = input.substr(lineEnd + 1, next == std::string_view::npos ? next : next - lineEnd - 1);
        if (GoodName(name)) {
            std::ofstream(folder / (std::string(name) + ".prefab"), std::ios::binary)
                .write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        at = next;
    }
    return scene;
}

// Templates read for one input go with it: the next input's prefabs of the same names differ.
void ForgetTemplates(Engine& engine) {
    SceneManager::ForgetCaches();
    for (GameObject* root : engine.templateScene().GetRootGameObjects()) Object::DestroyImmediate(root);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = fuzz::SharedEngine();
    Resources::SetAssetRoot(Assets());
    const std::string_view scene = WritePrefabs(fuzz::Text(data, size));
    const auto file = fuzz::InputFile(scene, "FuzzSet.json");
    try {
        engine.LoadSceneNow(file, "FuzzSet", -1);
        engine.Frame(1.f / 60.f);
    } catch (const SceneError&) {
    }
    ForgetTemplates(engine);
    return 0;
}
