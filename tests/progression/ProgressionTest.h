#pragma once
// Shared set-up for the progression tests: a fresh engine and an empty
// in-memory progress store per test, and managers started on small tables.
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/object/GameObject.h"
#include "platform/save/PlayerPrefs.h"
#include "progression/GeneralManager.h"

inline std::filesystem::path ProgressionFixture(const std::string& name) {
    return std::filesystem::path(HAYRIDE_TEST_DIR) / "progression/fixtures" / name;
}

class ProgressionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Reset();
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        EngineTest::TearDown();
    }

    // A manager on its own object, with the table written to the scratch folder.
    // It starts up at the next frame.
    GeneralManager* AddManager(const std::string& table, std::vector<std::string> keys = {"K0", "K1", "K2"},
                               const std::string& objectName = "GeneralManager") {
        auto* manager = GameObject::Create(objectName)->AddComponent<GeneralManager>();
        manager->personajePlayerP = std::move(keys);
        manager->levelTableFile = WriteFile("Levels.csv", table).string();
        return manager;
    }

    GeneralManager* StartManager(const std::string& table, std::vector<std::string> keys = {"K0", "K1", "K2"}) {
        GeneralManager* manager = AddManager(table, std::move(keys));
        Frames(1);
        return manager;
    }

    static std::vector<std::string> Ids(const std::vector<Quest*>& quests) {
        std::vector<std::string> ids;
        for (const Quest* q : quests) ids.push_back(q->idQuest);
        return ids;
    }

    static constexpr const char* kHeader = "id,character,prerequisites,time,cargo,type\n";
};
