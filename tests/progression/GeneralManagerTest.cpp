// The progression manager inside the engine: one instance for the whole run,
// opening quests, reloading the table, and the shipped settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "ProgressionTest.h"
#include "TestKinds.h"
#include "platform/core/Log.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/schema/Schema.h"

namespace {

// Stands in for the main menu, which owns the splash music.
class SplashMusicOwner : public Component {
public:
    // Nothing to describe: the component serves here through its lifetime alone.
    static void Describe(Schema<SplashMusicOwner>&) {}
};

class GeneralManagerTest : public ProgressionTest {
protected:
    static void SetUpTestSuite() {
        RegisterTestKind<SplashMusicOwner>("SplashMusicOwner");
        SceneManager::AddSceneDirectory(ProgressionFixture("scenes"));
    }

    // A and B have no prerequisites; C names both, joined by '#', so completing A alone must leave
    // it locked. The rows use characters 0, 1 and 2, which gives the keys K0 to K2.
    static std::string TwoFree() { return std::string(kHeader) + "A,0,,0,3,0\nB,1,,0,2,1\nC,2,A#B,90,2,3\n"; }
};

TEST_F(GeneralManagerTest, SecondManagerRemovesItsWholeObjectAndTheFirstKeepsItsState) {
    GeneralManager* first = StartManager(TwoFree());
    ASSERT_EQ(GeneralManager::Instance.get(), first);
    // Set directly rather than through OpenQuest, so completing A involves no scene load.
    first->_currentQuest = first->FindQuest("A");
    first->CompleteQuest();
    ASSERT_EQ(Ids(first->questsToNotify), (std::vector<std::string>{"B"})) << "B waits once, not once per pass";
    // Drops what the first manager logged, so the empty log checked at the end speaks for the
    // second one alone.
    Log::Clear();

    SceneManager::LoadScene("SecondManagerScene");
    Frames(2);

    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "SecondManagerScene");
    EXPECT_EQ(GameObject::Find("SecondManager"), nullptr);
    // The child goes too: the duplicate takes down its whole object, not just its component.
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GeneralManager::Instance.get(), first);
    EXPECT_FALSE(first->IsDestroyed());  // it survived the scene load
    EXPECT_EQ(first->gameObject()->scene(), &engine->persistentScene());
    EXPECT_EQ(first->allQuests.size(), 3u);
    EXPECT_EQ(Ids(first->questsToNotify), (std::vector<std::string>{"B"}));
    // A second start-up adding to the same list would show here as repeated keys.
    EXPECT_EQ(first->personajePlayerP, (std::vector<std::string>{"K0", "K1", "K2"}));
    EXPECT_TRUE(Log::Lines().empty());  // the second one never started up
}

TEST_F(GeneralManagerTest, AManagerCreatedAfterTheFirstIsGoneTakesOver) {
    GeneralManager* first = StartManager(TwoFree());
    // Destroyed on the spot, with no frame in between, so Instance is already empty when the next
    // manager starts. Otherwise the new one would count as a duplicate and remove itself.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(GeneralManager::Instance);
    GeneralManager* second = StartManager(TwoFree());
    EXPECT_EQ(GeneralManager::Instance.get(), second);
    EXPECT_EQ(second->allQuests.size(), 3u);
}

TEST_F(GeneralManagerTest, OpenQuestLoadsOnlyImplementedScenesThatExist) {
    struct Case {
        const char* id;
        std::vector<std::string> implemented;
        const char* currentAfter;  // null: unchanged
        const char* sceneAfter;
        std::vector<std::string> log;
    };
    // Each case starts with LevelB current, so the first is the one that has to change it. The
    // last two ids match no quest, "levela" because the lookup is case-sensitive; being listed as
    // implemented does not help them, and they leave the current quest alone and log nothing.
    const std::vector<Case> cases = {
        {"LevelA", {"LevelA"}, "LevelA", "LevelA", {}},
        {"LevelB", {"LevelA"}, "LevelB", "Menu", {"NIVEL  --> LevelB <-- NO ENCONTRADO/IMPLEMENTADO"}},
        // Listed, but the build has no such scene: loading it would end the run.
        {"LevelB", {"LevelB"}, "LevelB", "Menu", {"NIVEL  --> LevelB <-- NO ENCONTRADO/IMPLEMENTADO"}},
        {"levela", {"LevelA", "levela"}, nullptr, "Menu", {}},
        {"Nowhere", {"Nowhere"}, nullptr, "Menu", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Back to a scene without a manager before each case, since the first case leaves LevelA
        // active.
        engine->LoadSceneNow(WriteFile("Menu.json", R"({"objects": [{"name": "MenuMarker"}]})"), "Menu", -1);
        // The manager outlives scene loads, so the first case creates it and the later ones reuse
        // it; another would only remove itself.
        GeneralManager* manager = GeneralManager::Instance.get();
        if (!manager) manager = StartManager(std::string(kHeader) + "LevelA,0,,0,3,0\nLevelB,1,LevelA,0,2,1\n");
        manager->implementedScenes = c.implemented;
        manager->_currentQuest = manager->FindQuest("LevelB");
        Quest* before = manager->_currentQuest;
        Log::Clear();

        manager->OpenQuest(c.id);
        Frames(1);

        EXPECT_EQ(manager->_currentQuest, c.currentAfter ? manager->FindQuest(c.currentAfter) : before);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.sceneAfter);
        EXPECT_EQ(Log::Lines(), c.log);
        EXPECT_EQ(GeneralManager::Instance.get(), manager);
    }
}

TEST_F(GeneralManagerTest, OpenQuestStopsTheMenuSplashMusicWhileTheMenuLives) {
    GeneralManager* manager = StartManager(TwoFree());
    GameObject* menu = GameObject::Create("Menu");
    int stops = 0;
    GeneralManager::SetSplashMusicStopper(menu->AddComponent<SplashMusicOwner>(), [&] { ++stops; });
    manager->OpenQuest("A");
    // An unknown id still stops the music, so the stopper does not depend on the quest being
    // found.
    manager->OpenQuest("Nowhere");
    EXPECT_EQ(stops, 2);
    Object::DestroyImmediate(menu);
    // With its owner destroyed the stopper must not be called, so the count stays at 2.
    manager->OpenQuest("A");
    EXPECT_EQ(stops, 2);
    // The stopper is set through a static call and its lambda refers to the local counter, so it
    // is cleared before that counter goes out of scope.
    GeneralManager::SetSplashMusicStopper(nullptr, nullptr);
}

TEST_F(GeneralManagerTest, ReloadingTheTableKeepsOneRecordPerQuest) {
    GeneralManager* manager = StartManager(TwoFree());
    manager->_currentQuest = manager->FindQuest("A");
    manager->CompleteQuest();
    Quest* a = manager->FindQuest("A");
    // A row added to the table since start-up still comes in.
    WriteFile("Levels.csv", TwoFree() + "D,0,A,0,1,0\n");

    manager->FromSplash();

    std::vector<std::string> ids;
    for (const auto& q : manager->allQuests) ids.push_back(q->idQuest);
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "C", "D"}));
    // The same record, not an equal copy: _currentQuest is a raw pointer into the catalogue and
    // would dangle if a reload replaced the records.
    EXPECT_EQ(manager->FindQuest("A"), a);
    EXPECT_EQ(manager->_currentQuest, a);
    // Two records of a completed A would count as two of C's two prerequisites.
    EXPECT_EQ(manager->FindQuest("C")->_status, QuestStatus::Locked);
    // D needs A, which was completed before D existed in the table, so the reload has to work out
    // statuses again for new rows.
    EXPECT_EQ(manager->FindQuest("D")->_status, QuestStatus::Pending);
}

// A heart count at the largest integer stays there: one more would wrap to the most negative.
TEST_F(GeneralManagerTest, HeartsStopAtTheLargestCount) {
    GeneralManager* manager = StartManager(TwoFree());
    PlayerPrefs::SetInt("K0", std::numeric_limits<int>::max());
    manager->_currentQuest = manager->FindQuest("A");
    manager->CompleteQuest();
    EXPECT_EQ(PlayerPrefs::GetInt("K0", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(manager->FindQuest("A")->_status, QuestStatus::Completed);
}

TEST_F(GeneralManagerTest, CompletingWithNoQuestOpenRecordsNothingButStillPasses) {
    GeneralManager* manager = StartManager(TwoFree());
    Log::Clear();
    manager->CompleteQuest();
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"warning: CompleteQuest: no quest was opened, nothing to record"}));
    EXPECT_EQ(Ids(manager->questsToNotify), (std::vector<std::string>{"A", "B"})) << "each waiting quest once";
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("K0", -1), 0);
}

TEST_F(GeneralManagerTest, MissingTableGivesAnEmptyCatalogueAndSaysSo) {
    auto* manager = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
    // Set before the first frame, in which the manager starts up and reads its table.
    manager->levelTableFile = (scratch / "absent.csv").string();
    Frames(1);
    EXPECT_TRUE(manager->allQuests.empty());
    // The log is not cleared first, so this one line is everything start-up wrote.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("absent.csv' cannot be read"), std::string::npos) << Log::Lines()[0];
}

// The game's own start: the splash scene (build index 0) brings the persistent
// prefab, whose settings fit the shipped table.
TEST_F(GeneralManagerTest, ShippedSplashSceneStartsTheManagerOnTheShippedTable) {
    ASSERT_EQ(ProjectSettings::Get().BuildIndexOf("Splash"), 0);
    engine->LoadSceneNow(SceneManager::SceneFile("Splash"), "Splash", 0);
    Frames(1);
    GeneralManager* manager = GeneralManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Personaje nuevo >>> 0 >>> Rosa"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Personaje", 0) == 0; }),
              1) << "only Rosa is met at the first start";
    ASSERT_GE(manager->allQuests.size(), 12u);
    ASSERT_EQ(manager->personajePlayerP.size(), 4u);
    std::vector<int> questsPerCharacter(4, 0);
    // The HUD and the job log number a level by its id, so ids count up in table order.
    int lastNumber = -1;
    for (size_t i = 0; i < manager->allQuests.size(); ++i) {
        const Quest& q = *manager->allQuests[i];
        ASSERT_EQ(q.idQuest.rfind("Level", 0), 0u) << q.idQuest;
        const int number = std::stoi(q.idQuest.substr(5));
        EXPECT_EQ(q.idQuest, "Level" + std::to_string(number));
        EXPECT_GT(number, lastNumber) << q.idQuest << " comes after Level" << lastNumber << " in the table";
        lastNumber = number;
        EXPECT_GE(q.cargoType, 0);
        EXPECT_LE(q.cargoType, 3);
        ++questsPerCharacter.at(q.idCharacter);
    }
    // A friend's job log has a tile for each of the friend's quests, four in all.
    for (int count : questsPerCharacter) {
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 4);
    }
    EXPECT_EQ(Ids(manager->questsToNotify), (std::vector<std::string>{"Level0"}));
    EXPECT_EQ(manager->PP_Sound(), "Sound");
    EXPECT_TRUE(manager->fromSplash);
    // The picture lists: one picture per character, one per cargo type.
    for (const auto* list : {&manager->personajeSquareSprite, &manager->questCardSprite, &manager->notifQuestSprite,
                             &manager->personajeColorHUD, &manager->cargamentosSprite}) {
        ASSERT_EQ(list->size(), 4u);
        for (const auto& picture : *list) EXPECT_NE(picture, nullptr);
    }
}

}  // namespace
