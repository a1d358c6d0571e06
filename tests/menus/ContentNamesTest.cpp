// Names of files that content gives (a scene a button opens, a sound, the
// scene on the command line) stay inside the assets: one with a ".." part or
// an absolute one is refused with a message naming the file and the field.
#include <gmock/gmock.h>

#include "ProcessRun.h"
#include "TestSupport.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
using ::testing::HasSubstr;

class ContentNames : public EngineTest {};

TEST_F(ContentNames, OnlyRelativeNamesWithoutClimbingStayInside) {
    for (const char* inside : {"Level0", "Menus/Map", "a..b", "x/..y/z"}) EXPECT_TRUE(Resources::StaysInside(inside)) << inside;
    for (const char* outside : {"../x", "a/../../b", "..", "/etc/passwd", "Menus/../../x"}) {
        EXPECT_FALSE(Resources::StaysInside(outside)) << outside;
    }
}

TEST_F(ContentNames, AClimbingSceneOrSoundNameInASceneIsRefusedNamingFileAndField) {
    // A real scene file one folder above the scenes, which "../" would reach.
    WriteFile("Outside.json", R"({"objects": []})");
    SceneManager::AddSceneDirectory(scratch / "scenes");
    const struct {
        const char* name;
        std::string component;
        std::string says;
    } cases[] = {
        {"Link", R"({"type": "SceneLink", "sceneName": "../Outside"})",
         "component 'SceneLink': field 'sceneName': scene name '../Outside' leaves the scenes folder"},
        {"Sound", R"({"type": "AudioSource", "clip": "sounds:../../../../../../../etc/hostname"})",
         "field 'clip': sound name 'sounds:../../../../../../../etc/hostname' leaves the sound folders"},
        {"Resource", R"({"type": "AudioSource", "clip": "/etc/hostname"})", "field 'clip': sound name '/etc/hostname' leaves"},
    };
    for (const auto& c : cases) {
        const auto file =
            WriteFile(std::string("scenes/") + c.name + ".json", R"({"objects": [{"name": "B", "components": [)" + c.component + "]}]}");
        try {
            engine->LoadSceneNow(file, c.name, -1);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const SceneError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string() + ": object 'B': ")) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.says)) << c.name;
        }
    }
    EXPECT_FALSE(SceneManager::SceneExists("../Outside"));
    EXPECT_TRUE(SceneManager::SceneExists("Link"));
}

TEST(ContentNamesRun, ASceneOnTheCommandLineThatClimbsOutExitsTwo) {
    TempDir data;
    const ProcessResult r = RunProcess({HAYRIDE_GAME_EXE, "--headless", "--scene", "../resources/Animations/Menus/Panel", "--frames", "1",
                                        "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("scene name '../resources/Animations/Menus/Panel' leaves the scenes folder"));
}
}  // namespace
