// What every shipped level scene must hold for presses to land where they
// are meant: a screen canvas of its own (a tutorial hint, a panel) lies on the
// UI layer, so the level camera takes a press on it for a press on the
// controls and never for a tap on the track behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/schema/JsonReader.h"

namespace {

bool HasCanvas(const nlohmann::json& object) {
    if (!object.contains("components")) return false;
    for (const auto& c : object["components"]) {
        if (c.value("type", "") == "Canvas") return true;
    }
    return false;
}

TEST(LevelScenes, TheirOwnCanvasesLieOnTheUiLayer) {
    const std::filesystem::path scenes = std::filesystem::path(HAYRIDE_ASSET_DIR) / "scenes";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
        ++levels;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        const nlohmann::json scene = JsonReader::Parse(text.str(), entry.path().string());
        for (const auto& object : scene["objects"]) {
            if (!HasCanvas(object)) continue;
            EXPECT_EQ(object.value("layer", "Default"), "UI")
                << name << ": canvas '" << object.value("name", "?") << "' takes presses for the track";
        }
    }
    EXPECT_GT(levels, 0) << "no level scene under " << scenes;
}

}  // namespace
