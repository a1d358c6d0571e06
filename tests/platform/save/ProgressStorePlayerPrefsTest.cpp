/*
 * Checks the static PlayerPrefs calls over their one shared store: in memory before a folder is
 * opened, on disk afterwards, and with the default folder taken from the environment. That state
 * outlives a test, so the fixture resets it before and after each one. Reset also stands in for a
 * restart: a value saved before it must be gone from memory and come back through Open. Tests that
 * depend on environment variables change them through scoped guards, which put the old values
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/save/PlayerPrefs.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied because the pointer from getenv may stop being valid once setenv
            // or unsetenv changes the variable. An empty old_ means the variable was unset, so the
            // destructor unsets it again.
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Reset(); }
    void TearDown() override { PlayerPrefs::Reset(); }
};

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpened) {
    EXPECT_EQ(PlayerPrefs::GetInt("Level0"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Level0", -1), -1);
    PlayerPrefs::SetInt("Level0", 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("Level0"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Store().Directory().empty());
    PlayerPrefs::DeleteKey("Level0");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level0"));
    PlayerPrefs::SetInt("Level0", 2);
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level0"));
}

TEST_F(PlayerPrefsTest, OpenedStoreKeepsValuesAcrossReopen) {
    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    PlayerPrefs::SetInt("RateShown", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("RateShown"));
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("RateShown"), 1);
}

TEST_F(PlayerPrefsTest, DefaultDirectoryFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls through to HOME. With neither
    // variable there is no folder, shown by an empty path.
    const Case cases[] = {
        {"/data/x", "/home/u", "/data/x/hayride"},
        {nullptr, "/home/u", "/home/u/.local/share/hayride"},
        {"", "/home/u", "/home/u/.local/share/hayride"},
        {"relative/dir", "/home/u", "/home/u/.local/share/hayride"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PlayerPrefs::DefaultDirectory(), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
    // The guards in the loop have already restored the earlier environment, so both variables are
    // cleared again before OpenDefault is expected to fail.
    ScopedEnv home("HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_FALSE(PlayerPrefs::OpenDefault());
    EXPECT_TRUE(PlayerPrefs::Store().Directory().empty());
}

TEST_F(PlayerPrefsTest, OpenDefaultSavesUnderXdgDataHome) {
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    PlayerPrefs::SetInt("TimeToRate", 600);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "hayride" / "progress.dat"));
}
}  // namespace
