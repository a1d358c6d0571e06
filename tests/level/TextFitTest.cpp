// Every localized label of the HUD and the result screens fits its box in all
// eight languages at 22 px or more, with the game's own font: the boxes are
// sized for the longest language, not for English.
#include <gtest/gtest.h>

#include <map>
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
