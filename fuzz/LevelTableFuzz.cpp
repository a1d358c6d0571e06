// The level table, its prerequisite check, and the quest manager running on it:
// loaded, every quest completed in table order with the unlock pass after each.
#include "FuzzSupport.h"
#include "platform/object/GameObject.h"
#include "platform/save/PlayerPrefs.h"
#include "progression/GeneralManager.h"
#include "progression/LevelTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = fuzz::SharedEngine();
    const LevelTable table = LevelTable::Parse(fuzz::Text(data, size));
    table.CheckPrerequisites();

    static const bool opened = PlayerPrefs::Open(fuzz::Scratch() / "store");
    (void)opened;
    PlayerPrefs::Store().DeleteAll();
    auto* manager = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
    manager->personajePlayerP = {"P0", "P1", "P2", "P3"};
    manager->levelTableFile = fuzz::InputFile(fuzz::Text(data, size), "Levels.csv").string();
    engine.Frame(1.f / 60.f);
    for (const auto& quest : manager->allQuests) {
        manager->_currentQuest = quest.get();
        manager->CompleteQuest();
    }
    for (const auto& quest : manager->allQuests) {
        if (quest->_status != QuestStatus::Completed) fuzz::Broken("a completed quest lost its status");
    }
    Object::DestroyImmediate(manager->gameObject());
    return 0;
}
