// Every localized label of the HUD and the result screens, and of every shipped
// level's tutorial hint, fits its box in all eight languages at 22 px or more,
// with the game's own font: the boxes are sized for the longest language, not
// for English.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LevelUiTest.h"
#include "TextFit.h"
#include "localization/GameTextsContainer.h"
#include "localization/SetText.h"
#include "localization/Texts.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
// The keys a screen puts on a label at run time, beside the one the scene gives it.
const std::map<std::string, std::vector<std::string>> kRunTimeKeys = {
    {"Victoria/Panel1/Message", {"f_0", "f_1", "f_2", "f_3"}},
    {"Derrota/Panel/Banner/Text", {"fallo_0", "fallo_1", "fallo_2"}},
};
}  // namespace

class TextFitTest : public LevelUiTest {};

TEST_F(TextFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    OpenTrack();
    const Texts::Texts& table = *GameTextsContainer::Instance->texts_;
    int checked = 0;
    for (const char* screen : {"HUD", "Victoria", "Derrota"}) {
        GameObject* root = At(screen);
        ASSERT_TRUE(root) << screen;
        for (SetText* widget : root->GetComponentsInChildren<SetText>(true)) {
            Label* label = widget->GetComponent<Label>();
            ASSERT_TRUE(label) << ObjectPath(widget->gameObject());
            const std::string path = ObjectPath(widget->gameObject());
            std::vector<std::string> keys{widget->textCode};
            if (auto extra = kRunTimeKeys.find(path); extra != kRunTimeKeys.end()) keys = extra->second;
            checked += TextFit::ExpectKeysFit(*label, table, keys, path);
        }
    }
    EXPECT_GT(checked, 8 * 20) << "the screens' labels were all seen";
}

namespace {
// The shipped levels whose scene carries a tutorial hint of its own.
std::vector<std::string> LevelsWithTutorialHints() {
    std::vector<std::string> ids;
    const std::filesystem::path scenes = std::filesystem::path(HAYRIDE_ASSET_DIR) / "scenes";
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        if (text.str().find("\"TutorialCanvas\"") != std::string::npos) ids.push_back(name);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

class TutorialHintFit : public LevelUiTest, public ::testing::WithParamInterface<std::string> {};

// A level's tutorial hint pops up over the track with its message and its button: the
// message fits its box in every language, so no line runs under the button.
TEST_P(TutorialHintFit, ItsTextsFitTheirBoxesInEveryLanguage) {
    OpenTrack({}, GetParam(), std::string(HAYRIDE_ASSET_DIR) + "/resources/Level/Levels.csv");
    GameObject* canvas = At("TutorialCanvas");
    ASSERT_TRUE(canvas) << GetParam() << " has no TutorialCanvas";
    const Texts::Texts& table = *GameTextsContainer::Instance->texts_;
    int checked = 0;
    for (SetText* widget : canvas->GetComponentsInChildren<SetText>(true)) {
        Label* label = widget->GetComponent<Label>();
        ASSERT_TRUE(label) << ObjectPath(widget->gameObject());
        checked += TextFit::ExpectKeysFit(*label, table, {widget->textCode}, GetParam() + " " + ObjectPath(widget->gameObject()));
    }
    EXPECT_GT(checked, 0) << GetParam() << ": the hint has no localized label";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TutorialHintFit, ::testing::ValuesIn(LevelsWithTutorialHints()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
