// The whole game from an empty progress store: the game program's own loop,
// booted at the splash and played through the map, every announced quest won
// by its committed replay, until every quest of the table is won. Then what is stored
// must be what the wins earned: statuses, a heart per first win, the
// best-friend screen exactly where ten hearts are reached, and each quest
// announced once, only after everything it needs was won.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>

#include "campaign/CampaignPlayer.h"
#include "platform/host/AppOptions.h"
#include "platform/run/Application.h"
#include "platform/core/Log.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : "; ") + item;
    return out;
}

std::string LogTail() {
    const auto lines = Log::Lines();
    const size_t from = lines.size() > 30 ? lines.size() - 30 : 0;
    return Joined(std::vector<std::string>(lines.begin() + static_cast<long>(from), lines.end()));
}

TEST(Campaign, FromAnEmptyStoreEveryQuestIsWonThroughTheMap) {
    TempDir data;
    CampaignPlayer player(std::string(HAYRIDE_TEST_DIR) + "/replays");
    CampaignPlayer::Arm(player);
    AppOptions options;
    options.headless = true;
    options.dataDir = (data.path() / "store").string();
    Log::SetEcho(false);
    const int status = Application::Run(options);
    Log::SetEcho(true);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(player.fault, "") << "steps: " << Joined(player.steps) << "\nlast log lines: " << LogTail();
    ASSERT_TRUE(player.endedQuietly);
    ASSERT_FALSE(player.wins.empty()) << "the first quest has its level and its winning replay";
    EXPECT_EQ(player.wins.front().quest, "Level0");

    // What was announced, once each, and only once what it needs was won.
    std::map<std::string, int> timesAnnounced;
    for (const auto& a : player.announced) ++timesAnnounced[a.quest];
    std::vector<std::string> wonInOrder;
    for (const auto& w : player.wins) wonInOrder.push_back(w.quest);
    ASSERT_EQ(player.tableOrder.size(), player.prerequisites.size());
    for (const auto& a : player.announced) {
        EXPECT_EQ(timesAnnounced[a.quest], 1) << a.quest;
        const auto at = std::find(player.tableOrder.begin(), player.tableOrder.end(), a.quest);
        ASSERT_NE(at, player.tableOrder.end()) << a.quest;
        const std::vector<std::string> wonBefore(wonInOrder.begin(), wonInOrder.begin() + a.completedBefore);
        for (const std::string& needed : player.prerequisites[static_cast<size_t>(at - player.tableOrder.begin())]) {
            EXPECT_NE(std::find(wonBefore.begin(), wonBefore.end(), needed), wonBefore.end())
                << a.quest << " was announced before " << needed << " was won";
        }
    }

    // Every quest of the table has its level and its winning replay: the whole game is won.
    EXPECT_TRUE(player.skipped.empty()) << "announced without a level or a winning replay: " << Joined(player.skipped);
    EXPECT_EQ(wonInOrder.size(), player.tableOrder.size()) << "won: " << Joined(wonInOrder);

    // The store, read again from its folder: Completed for every win, Unlocked for what was
    // announced and left (no level or no replay yet), Locked for what still waits for those.
    ASSERT_TRUE(PlayerPrefs::Open(data.path() / "store"));
    for (size_t i = 0; i < player.tableOrder.size(); ++i) {
        const std::string& quest = player.tableOrder[i];
        const bool won = std::count(wonInOrder.begin(), wonInOrder.end(), quest) > 0;
        const bool announced = timesAnnounced.count(quest) > 0;
        EXPECT_EQ(PlayerPrefs::GetInt(quest, 0), won ? 3 : announced ? 2 : 0) << quest;
        if (!announced) {
            const auto& needs = player.prerequisites[i];
            EXPECT_TRUE(std::any_of(needs.begin(), needs.end(), [&](const std::string& n) {
                return std::find(wonInOrder.begin(), wonInOrder.end(), n) == wonInOrder.end();
            })) << quest << " had everything it needs won but was never announced";
        }
    }

    // A heart per first win, counted up on each victory screen; the best-friend screen
    // and its second panel exactly from the tenth heart on.
    std::map<int, int> hearts;
    for (const auto& w : player.wins) {
        const int count = ++hearts[w.character];
        EXPECT_EQ(w.heartsShown, count) << w.quest;
        EXPECT_EQ(w.bestFriend, count >= 10) << w.quest;
        EXPECT_EQ(w.secondPanel, count >= 10) << w.quest;
    }
    ASSERT_FALSE(player.heartKeys.empty());
    for (size_t k = 0; k < player.heartKeys.size(); ++k) {
        EXPECT_EQ(PlayerPrefs::GetInt(player.heartKeys[k], 0), hearts[static_cast<int>(k)]) << player.heartKeys[k];
    }
    PlayerPrefs::Reset();
}

}  // namespace
