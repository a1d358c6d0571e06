// The language a launch speaks, seen from outside: the game program started
// under a locale, with and without a language chosen in the settings, and
// with a stored choice that names no language.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProcessRun.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

// The map's settings-button caption; in the frames after the splash it shows the menu's language.
constexpr const char* kCaption = "Canvas/Hud/SettingsButton/Caption/Text";

struct Launch {
    ProcessResult run;
    std::string caption;  // the caption's text at the end of the run
};

// One launch on the map under `locale` (LANG, with nothing above it), its dump read back.
Launch LaunchUnder(const std::string& locale, const fs::path& store, const fs::path& scratch,
                   const std::vector<std::string>& extra = {}) {
    const fs::path dump = scratch / "dump.json";
    std::vector<std::string> argv = {"env",          "LC_ALL=",      "LC_MESSAGES=",      "LANGUAGE=",
                                     "LANG=" + locale, HAYRIDE_GAME_EXE, "--headless",       "--scene",
                                     "MenuPrincipal", "--frames",     "240",               "--dump",
                                     dump.string(),   "--data-dir",   store.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    Launch launch{RunProcess(argv), ""};
    if (launch.run.status != 0) return launch;
    const auto state = nlohmann::json::parse(ReadWholeFile(dump));
    for (const auto& scene : state["scenes"]) {
        for (const auto& object : scene["objects"]) {
            if (object["path"] != kCaption) continue;
            for (const auto& component : object["components"]) {
                if (component["type"] == "Text") launch.caption = component["text"];
            }
        }
    }
    return launch;
}

std::string Stored(const fs::path& store, const std::string& key) {
    ProcessResult r = RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", store.string(), "get", key});
    if (r.status == 1 && r.out.empty()) return "(absent)";
    return r.out.substr(0, r.out.find_last_not_of('\n') + 1);
}
}  // namespace

TEST(LanguageLaunch, AFirstLaunchSpeaksTheDevicesLanguageAndEnglishForAnyOther) {
    struct Case {
        const char* locale;
        const char* caption;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "Einstellungen"},
        {"ru_RU.UTF-8", "Настройки"},
        {"id_ID.UTF-8", "Pengaturan"},
        {"ja_JP.UTF-8", "Settings"},
        {"C.UTF-8", "Settings"},
    };
    for (const Case& c : cases) {
        TempDir data;
        const Launch launch = LaunchUnder(c.locale, data.path() / "store", data.path());
        ASSERT_EQ(launch.run.status, 0) << c.locale << launch.run.err;
        EXPECT_EQ(launch.caption, c.caption) << c.locale;
        EXPECT_EQ(Stored(data.path() / "store", "Language"), "(absent)")
            << c.locale << ": the device's language is not a choice; it is asked again at the next launch";
    }
}

// The player picks German in the settings under a Russian device; the next launch,
// still under the Russian locale, speaks German.
TEST(LanguageLaunch, AChoiceMadeInTheSettingsSurvivesARestartAndWinsOverTheDevice) {
    TempDir data;
    const fs::path store = data.path() / "store";
    const fs::path replay = data.path() / "choose.json";
    std::ofstream(replay) << R"({"version": 1, "frameTime": 0.0166667, "events": [
        {"t": 4.0, "key": "Escape", "down": true}, {"t": 4.05, "key": "Escape", "down": false},
        {"t": 5.0, "press": "Canvas/Hud/SettingsButton"},
        {"t": 6.0, "press": "Canvas/Settings/Box/Language"},
        {"t": 7.0, "press": "Canvas/Settings/Languages/Box/DE"}]})";
    const Launch chose = LaunchUnder("ru_RU.UTF-8", store, data.path(), {"--replay", replay.string()});
    ASSERT_EQ(chose.run.status, 0) << chose.run.err;
    EXPECT_EQ(chose.caption, "Einstellungen") << "the choice shows at once";
    EXPECT_EQ(Stored(store, "Language"), "5");

    const Launch again = LaunchUnder("ru_RU.UTF-8", store, data.path());
    ASSERT_EQ(again.run.status, 0) << again.run.err;
    EXPECT_EQ(again.caption, "Einstellungen");
}

TEST(LanguageLaunch, AStoredValueThatNamesNoLanguageFallsBackToTheDevicesLanguage) {
    for (const char* value : {"42", "-1", "8"}) {
        TempDir data;
        const fs::path store = data.path() / "store";
        ASSERT_EQ(RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", store.string(), "set", "Language", value}).status,
                  0);
        const Launch launch = LaunchUnder("ru_RU.UTF-8", store, data.path());
        ASSERT_EQ(launch.run.status, 0) << value << launch.run.err;
        EXPECT_EQ(launch.caption, "Настройки") << value;
        EXPECT_THAT(launch.run.err, ::testing::HasSubstr("the stored language " + std::string(value)));
        EXPECT_EQ(Stored(store, "Language"), value) << "kept as it was until the player chooses";
    }
}
