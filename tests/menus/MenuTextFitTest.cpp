// Every localized label of the main menu fits its box in all eight languages
// at 22 px or more: the map's buttons, every panel (the settings and their
// language list among them), the new friend's introduction with each friend's
// words, and the notification and task-card templates with each cargo's text.
#include "menus/MenuFixture.h"

#include <map>

#include "TextFit.h"
#include "localization/GameTextsContainer.h"
#include "localization/SetText.h"
#include "platform/object/Object.h"

namespace {

std::vector<std::string> Numbered(const std::string& family, int count) {
    std::vector<std::string> keys;
    for (int n = 0; n < count; ++n) keys.push_back(family + std::to_string(n));
    return keys;
}

class MenuTextFit : public MenuFixture {};

TEST_F(MenuTextFit, EveryLabelFitsItsBoxInEveryLanguage) {
    Launch();
    PastSplash();
    GameObject* canvas = At("Canvas");
    // The templates the menu copies at run time, laid out where their copies go.
    for (const char* prefab : {"Menus/NotifQuest", "Menus/QuestCard"}) {
        GameObject* copy = Object::Instantiate(SceneManager::LoadPrefab(prefab), At("Canvas/Notifications")->transform());
        ASSERT_TRUE(copy) << prefab;
        copy->SetActive(false);
    }
    // The keys the menu puts on a label at run time instead of the scene's.
    std::map<const SetText*, std::vector<std::string>> runTime = {
        {Menu()->friendAnsewrSetText.get(), Numbered("presentacion_", 4)},
        {Menu()->friendSetText.get(), Numbered("respuesta_", 4)},
    };
    const Texts::Texts& table = *GameTextsContainer::Instance->texts_;
    int checked = 0;
    for (SetText* widget : canvas->GetComponentsInChildren<SetText>(true)) {
        Label* label = widget->GetComponent<Label>();
        const std::string path = ObjectPath(widget->gameObject());
        ASSERT_TRUE(label) << path;
        std::vector<std::string> keys{widget->textCode};
        if (auto it = runTime.find(widget); it != runTime.end()) keys = it->second;
        if (widget->textCode.rfind("m_", 0) == 0) keys = Numbered("m_", 4);  // a quest's cargo
        checked += TextFit::ExpectKeysFit(*label, table, keys, path);
    }
    EXPECT_GE(checked, 8 * 40) << "the menu's labels were all seen";
}

}  // namespace
