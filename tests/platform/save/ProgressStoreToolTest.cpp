// The "store" command of hayride-tools, run as a separate program.
#include <gtest/gtest.h>

#include "ProcessRun.h"

#include "platform/save/ProgressStore.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

using ToolResult = ProcessResult;

// A call to Run starts a new process, so one command passes values to the next only through the
// files in data_. scratch_ holds what must stay out of that folder.
class StoreCommandTest : public ::testing::Test {
protected:
    // Runs "hayride-tools store --data-dir <dir> ARGS..." (or without the
    // option when withDir is false) and collects its exit status and output.
    ToolResult Run(const std::vector<std::string>& args, bool withDir = true, const std::string& env = "") {
        std::vector<std::string> argv;
        // The env program sets the variable for the started tool alone and leaves the test
        // process's own environment as it is.
        if (!env.empty()) argv = {"env", env};
        argv.insert(argv.end(), {HAYRIDE_TOOLS_EXE, "store"});
        if (withDir) argv.insert(argv.end(), {"--data-dir", data_.path().string()});
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv);
    }

    TempDir data_;
    TempDir scratch_;
};

TEST_F(StoreCommandTest, SetGetListDelete) {
    EXPECT_EQ(Run({"list"}).out, "");
    ToolResult absent = Run({"get", "Level0"});
    // A missing key gives status 1 and no output, so a script can tell it from a stored 0 and from
    // bad usage, which gives 2.
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.out, "");

    EXPECT_EQ(Run({"set", "Level0", "3"}).status, 0);
    EXPECT_EQ(Run({"set", "key with spaces", "-2147483648"}).status, 0);
    EXPECT_EQ(Run({"set", "TimeToRate", "600"}).status, 0);
    ToolResult got = Run({"get", "key with spaces"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "-2147483648\n");
    // Byte order puts 'L' and 'T' before 'k'. A space in a key is listed as it is, unlike in the
    // file, where it becomes \x20.
    EXPECT_EQ(Run({"list"}).out, "Level0 3\nTimeToRate 600\nkey with spaces -2147483648\n");

    EXPECT_EQ(Run({"delete", "TimeToRate"}).status, 0);
    EXPECT_EQ(Run({"get", "TimeToRate"}).status, 1);

    // The game's own loader sees what the tool saved.
    ProgressStore store;
    ASSERT_TRUE(store.Open(data_.path()));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Level0", "key with spaces"}));
    EXPECT_EQ(store.GetInt("Level0", 0), 3);
}

// A key's control bytes would reach the terminal raw: a line break would fake a line of the listing.
TEST_F(StoreCommandTest, ListShowsControlBytesOfKeysEscaped) {
    ProgressStore store;
    ASSERT_TRUE(store.Open(data_.path()));
    store.SetInt("fake 1\nLevel9", 3);
    store.SetInt("\x1b[2Jwiped", 1);
    store.SetInt("back\\slash", 2);
    ASSERT_TRUE(store.Save());
    // Sorting goes by the raw key, so the one starting with byte 0x1b comes first. A backslash is
    // doubled, so a key holding the four characters \x0a cannot be mistaken for one holding a line
    // break.
    EXPECT_EQ(Run({"list"}).out, "\\x1b[2Jwiped 1\nback\\\\slash 2\nfake 1\\x0aLevel9 3\n");
}

TEST_F(StoreCommandTest, BadValuesAndBadUsageExitWithTwoAndChangeNothing) {
    ASSERT_EQ(Run({"set", "Level0", "1"}).status, 0);
    const std::string before = ReadText(data_.path() / "progress.dat");
    // Run puts "--data-dir <dir>" in front, so the last entry gives the option a second time, now
    // without a value; the call after the loop tries it on its own.
    const std::vector<std::vector<std::string>> bad = {
        {"set", "Level0", "1.5"}, {"set", "Level0", "abc"},  {"set", "Level0", "2147483648"},
        {"set", "Level0", ""},    {"set", "Level0", "0x10"}, {"set", "Level0", "+5"},
        {},                       {"frob"},                  {"get"},
        {"set", "Level0"},        {"list", "extra"},         {"delete"},
        {"--data-dir"},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& a : args) {
            shown += "[" + a + "]";
        }
        ToolResult result = Run(args);
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find("usage: hayride-tools store"), std::string::npos) << shown << result.err;
    }
    EXPECT_EQ(Run({"--data-dir"}, false).status, 2);
    EXPECT_EQ(ReadText(data_.path() / "progress.dat"), before);
}

TEST_F(StoreCommandTest, DefaultsToTheGamesDataFolder) {
    // The tool adds its own folder, hayride, below XDG_DATA_HOME, so the store is opened there and
    // not in data_ itself.
    std::string env = "XDG_DATA_HOME=" + data_.path().string();
    ASSERT_EQ(Run({"set", "RateShown", "1"}, false, env).status, 0);
    ProgressStore store;
    ASSERT_TRUE(store.Open(data_.path() / "hayride"));
    EXPECT_EQ(store.GetInt("RateShown", 0), 1);
}

TEST_F(StoreCommandTest, UnusableFolderFailsWithOne) {
    // A regular file sits where a folder is needed. The command line is well formed, so the status
    // is 1 and not 2.
    WriteText(scratch_.path() / "file", "");
    ToolResult result = Run({"--data-dir", (scratch_.path() / "file").string(), "list"}, false);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot open the progress folder"), std::string::npos) << result.err;
}
}  // namespace
