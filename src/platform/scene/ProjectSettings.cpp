/*
 * Parses project.json once, on the first Get(), and keeps the result for every later lookup.
 * Read() starts from usable defaults and overwrites them piece by piece, so a bad file costs a log
 * line, not the program. The LayerMask helpers go through the same shared instance.
 */
#include "platform/scene/ProjectSettings.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/schema/JsonReader.h"

namespace {
std::unique_ptr<ProjectSettings> gSettings;

std::unique_ptr<ProjectSettings> Read() {
    auto s = std::make_unique<ProjectSettings>();
    s->tags = {"Untagged"};
    s->layers.assign(32, "");
    s->layers[0] = "Default";
    const auto file = Resources::AssetRoot() / "project.json";
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error(file.string() + ": cannot read project settings");
        return s;
    }
    // Values are stored as they are read, so an error keeps what came before it: without "layers",
    // the tags are in place but the scene list stays empty.
    try {
        auto j = JsonReader::Parse(*text, file.string());
        for (const auto& t : j.at("tags")) {
            if (!s->HasTag(t.get<std::string>())) s->tags.push_back(t.get<std::string>());
        }
        const auto& layers = j.at("layers");
        for (size_t i = 0; i < layers.size() && i < 32; ++i) s->layers[i] = layers[i].get<std::string>();
        for (const auto& sc : j.at("scenes")) s->scenes.push_back(sc.get<std::string>());
    } catch (const JsonError& e) {
        Log::Error(e.what());
    } catch (const nlohmann::json::exception& e) {
        Log::Error(file.string() + ": " + JsonReader::Describe(e));
    }
    return s;
}
}  // namespace

const ProjectSettings& ProjectSettings::Get() {
    if (!gSettings) gSettings = Read();
    return *gSettings;
}

// Replaces the object, so references obtained from Get() before this call dangle.
void ProjectSettings::Reload() { gSettings = Read(); }

bool ProjectSettings::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::LayerIndex(const std::string& name) const {
    // Unused slots hold "", so searching for an empty name would return the first free layer.
    if (name.empty()) return -1;
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

int ProjectSettings::BuildIndexOf(const std::string& scene) const {
    auto it = std::find(scenes.begin(), scenes.end(), scene);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

std::string LayerMask::LayerToName(int layer) {
    const auto& layers = ProjectSettings::Get().layers;
    return layer >= 0 && layer < 32 ? layers[layer] : "";
}

// Layers 0 and 5 give 1 | 32 = 33. Unknown names add no bit.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const auto& n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}
