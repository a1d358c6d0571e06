// A quest's status comes from the progress store and goes back to it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/save/PlayerPrefs.h"
#include "platform/save/ProgressStoreFixture.h"
#include "progression/Quest.h"

namespace {

// Builds quests directly, without a table or a manager, and checks how their status is read from
// PlayerPrefs under the quest id and written back by Save. The store is shared by the whole
// process, so the fixture empties it before and after each test.
class QuestTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Reset(); }
    void TearDown() override { PlayerPrefs::Reset(); }
};

TEST_F(QuestTest, StatusIsTheStoredValueWhenItIsOne) {
    // The four statuses are stored as 0 to 3, and a missing key or any other tried number reads as
    // Locked. The smallest int is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign applies.
    const std::vector<std::pair<std::optional<int>, QuestStatus>> cases = {
        {std::nullopt, QuestStatus::Locked}, {0, QuestStatus::Locked},    {1, QuestStatus::Pending},
        {2, QuestStatus::Unlocked},          {3, QuestStatus::Completed}, {4, QuestStatus::Locked},
        {-1, QuestStatus::Locked},           {99, QuestStatus::Locked},   {-2147483647 - 1, QuestStatus::Locked},
    };
    for (const auto& [stored, expected] : cases) {
        PlayerPrefs::Reset();
        if (stored) PlayerPrefs::SetInt("Level3", *stored);
        const Quest quest("Level3", "2", {"Level1", "Level2"}, 90, 4, 1);
        EXPECT_EQ(quest._status, expected) << "stored " << (stored ? std::to_string(*stored) : "nothing");
        EXPECT_EQ(quest.idCharacter, 2);
        EXPECT_EQ(quest.unlockQuestIdNames, (std::vector<std::string>{"Level1", "Level2"}));
        EXPECT_EQ(quest.timeToQuest, 90);
        EXPECT_EQ(quest.cargoToPass, 4);
        EXPECT_EQ(quest.cargoType, 1);
    }
}

TEST_F(QuestTest, SaveWritesTheStatusToDisk) {
    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    PlayerPrefs::SetInt("Level0", 42);  // an out-of-range value is replaced, not kept
    PlayerPrefs::Save();
    Quest quest("Level0", "0", {}, 0, 3, 0);
    EXPECT_EQ(quest._status, QuestStatus::Locked);
    quest._status = QuestStatus::Unlocked;
    quest.Save();
    PlayerPrefs::Reset();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    // Reset has emptied the memory and Open has read the folder again, so the 2 (Unlocked) must
    // come from disk. The default -1 would show that the key is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("Level0", -1), 2);
    EXPECT_EQ(Quest("Level0", "0", {}, 0, 3, 0)._status, QuestStatus::Unlocked);
}

}  // namespace
