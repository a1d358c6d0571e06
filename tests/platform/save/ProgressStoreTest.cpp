/*
 * Opens, fills, saves and reopens a progress store in a temporary folder, and checks both the
 * values and the bytes left on disk. A shared fixture supplies the folder, the two file paths and
 * the warnings from the log, which is static state and so is cleared before a test starts. Many
 * tests begin from two saves, so that main file and backup differ and a loaded value shows which
 * of them it came from. Two parameterised suites build on this: one damages the main file before a
 * load, the other blocks a save and then lifts the block.
 */
#include "platform/save/ProgressStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Log.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

// Googletest makes a new fixture object for each test, so dir_ starts as a fresh folder, but the
// log outlives that object. Without the clearing in SetUp, warnings left by an earlier test would
// upset the exact counts taken from Warnings().
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    fs::path Main() const { return dir_.path() / "progress.dat"; }
    fs::path Backup() const { return dir_.path() / "progress.dat.bak"; }

    // Saves {"Level0": 1} and then {"Level0": 2, "Level1": 1}, so the backup
    // holds the first content and the main file the second.
    void SaveTwoGenerations() {
        ProgressStore store;
        ASSERT_TRUE(store.Open(dir_.path()));
        store.SetInt("Level0", 1);
        ASSERT_TRUE(store.Save());
        // The second save has to differ from the first: a Level0 of 1 identifies the backup and 2
        // the main file, while Level1 exists only in the main file.
        store.SetInt("Level0", 2);
        store.SetInt("Level1", 1);
        ASSERT_TRUE(store.Save());
        // Log lines from the setup are dropped, so a test that counts warnings sees just its own.
        Log::Clear();
    }

    static std::vector<std::string> Warnings() {
        std::vector<std::string> warnings;
        for (const auto& line : Log::Lines()) {
            // With start position 0, rfind can match only at index 0, so this is a prefix test; a
            // line with "error: " further in is left out.
            if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) {
                warnings.push_back(line);
            }
        }
        return warnings;
    }

    TempDir dir_;
};

TEST_F(ProgressStoreTest, RoundTripsAnyKeyAndTheWholeIntRange) {
    // The list mixes keys that are awkward in a line-based file with the empty key and both ends
    // of the int range. The last key is built with an explicit length of 5, since its fourth byte
    // is zero and a plain C string would end there.
    const std::vector<std::pair<std::string, int>> entries = {
        {"Level0", 3},          {"TimeToRate", 0},       {"RateShown", 1},
        {"key with spaces", -1}, {"tab\there", INT_MIN}, {"new\nline", INT_MAX},
        {"back\\slash", 7},     {"\\x20 looks escaped", 8}, {"Лиса и 日本", 9},
        {"", 10},               {std::string("\x01\x7f\xff\0z", 5), 11}};
    {
        ProgressStore store;
        ASSERT_TRUE(store.Open(dir_.path()));
        for (const auto& [key, value] : entries) {
            store.SetInt(key, value);
        }
        ASSERT_TRUE(store.Save());
    }
    ProgressStore loaded;
    ASSERT_TRUE(loaded.Open(dir_.path()));
    ASSERT_EQ(loaded.Keys().size(), entries.size());
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(loaded.HasKey(key)) << key;
        // 12345 is not among the stored values, so a lost key cannot pass for a stored one, not
        // even TimeToRate with its 0.
        EXPECT_EQ(loaded.GetInt(key, 12345), value) << key;
    }
    EXPECT_TRUE(Warnings().empty());

    // The file stays readable: a header, then one sorted "key value" line per entry.
    std::string text = ReadText(Main());
    EXPECT_EQ(text.rfind("hayride-progress 1 ", 0), 0u) << text;
    EXPECT_NE(text.find("\nLevel0 3\n"), std::string::npos) << text;
    // A space separates key from value, so a raw space inside the key would end it early; it is
    // stored as \x20 instead.
    EXPECT_NE(text.find("\nkey\\x20with\\x20spaces -1\n"), std::string::npos) << text;
    // 11 entries give 12 line ends, one of them the header's. The key with a line break in it must
    // therefore be stored without the raw break, or the count would be 13.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(entries.size() + 1));
}

TEST_F(ProgressStoreTest, KeysAreSortedAndDeletionsAreSaved) {
    ProgressStore store;
    // Neither folder exists yet, so Open has to create the whole path.
    ASSERT_TRUE(store.Open(dir_.path() / "nested" / "folder"));
    EXPECT_EQ(store.Directory(), dir_.path() / "nested" / "folder");
    EXPECT_EQ(store.GetInt("Level0", -1), -1);
    EXPECT_FALSE(store.HasKey("Level0"));
    for (const char* key : {"b", "a", "c", "B"}) {
        store.SetInt(key, 1);
    }
    // Order goes by byte value, not by alphabet: 'B' (0x42) comes before 'a' (0x61).
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "a", "b", "c"}));
    store.DeleteKey("a");
    // Deleting a key that is not there is no error, and the save after it still succeeds.
    store.DeleteKey("absent");
    ASSERT_TRUE(store.Save());

    ProgressStore reloaded;
    ASSERT_TRUE(reloaded.Open(store.Directory()));
    EXPECT_EQ(reloaded.Keys(), (std::vector<std::string>{"B", "b", "c"}));
    reloaded.DeleteAll();
    EXPECT_TRUE(reloaded.Keys().empty());
    ASSERT_TRUE(reloaded.Save());
    // An emptied store must load as empty. If the file without entries were refused, the fallback
    // to the backup could bring earlier keys back, and the next check would see them.
    ASSERT_TRUE(reloaded.Open(store.Directory()));
    EXPECT_TRUE(reloaded.Keys().empty());
}

TEST_F(ProgressStoreTest, UnopenedStoreStaysInMemory) {
    ProgressStore store;
    store.SetInt("Level0", 2);
    EXPECT_TRUE(store.Directory().empty());
    // Save returns true with no folder set, so code using a store that was never opened meets no
    // error; its values just stay readable from memory.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("Level0", 0), 2);
}

TEST_F(ProgressStoreTest, ParsesOnlyDecimal32BitValues) {
    EXPECT_EQ(ProgressStore::ParseValue("-2147483648"), INT_MIN);
    EXPECT_EQ(ProgressStore::ParseValue("2147483647"), INT_MAX);
    // Leading zeros are accepted and do not switch the number to octal.
    EXPECT_EQ(ProgressStore::ParseValue("007"), 7);
    // The two long numbers lie one past either end of the range, INT_MAX + 1 and INT_MIN - 1, and
    // must be refused, not wrapped or clamped. The others show that the whole text has to be a
    // number: no plus sign, blanks, fraction or hex prefix.
    for (const char* bad : {"", "-", "+5", " 5", "5 ", "1.5", "0x10", "2147483648", "-2147483649", "abc"}) {
        EXPECT_FALSE(ProgressStore::ParseValue(bad)) << "'" << bad << "'";
    }
}

// apply receives the text of an intact main file and returns the text to put in its place. problem
// is a fragment the warning must contain, so a file refused for another reason fails the test.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
    const char* problem;  // expected in the log line
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// without it, messages would show the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class ProgressStoreDamageTest : public ProgressStoreTest, public ::testing::WithParamInterface<Damage> {};

// The text ends in a digit and a line break, so size() - 2 is the digit: the final "Level1 1"
// becomes "Level1 0". Length and syntax stay right, which leaves the checksum to give the change
// away. The text must have at least two bytes.
std::string FlipLastDigit(std::string text) {
    text[text.size() - 2] ^= 0x01;  // the final value's last digit
    return text;
}

// The lambdas rely on the exact header layout. "hayride-progress" is 16 bytes and a space follows,
// so offset 17 is the version digit that FutureVersion replaces. FlippedChecksum changes the last
// character before the first line break, where the checksum ends. Truncated cuts 4 bytes off the
// body, so the size in the header no longer fits. Garbage passes its length of 17 because the text
// contains zero bytes.
const Damage kDamages[] = {
    {"FlippedByte", FlipLastDigit, "checksum mismatch"},
    {"FlippedChecksum", [](std::string t) { t[t.find('\n') - 1] ^= 0x01; return t; }, "checksum mismatch"},
    {"Truncated", [](std::string t) { return t.substr(0, t.size() - 4); }, "truncated"},
    {"CutInHeader", [](std::string t) { return t.substr(0, 10); }, "line 1: not a progress file header"},
    {"Empty", [](std::string) { return std::string(); }, "the file is empty"},
    {"Appended", [](std::string t) { return t + "Level9 3\n"; }, "bytes more than the header says"},
    {"Garbage", [](std::string) { return std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17); }, "not a progress file"},
    {"FutureVersion", [](std::string t) { return t.replace(17, 1, "2"); }, "unknown format version 2"},
};

// Googletest accepts just letters, digits and underscores in these names and wants them unique, so
// the name fields of kDamages must keep to that.
INSTANTIATE_TEST_SUITE_P(Files, ProgressStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ProgressStoreDamageTest, DamagedFileIsKeptAsideAndLastGoodCopyLoaded) {
    SaveTwoGenerations();
    std::string damaged = GetParam().apply(ReadText(Main()));
    WriteText(Main(), damaged);

    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    // 1 is the backup's value; the main file was saved with 2 and with the key Level1.
    EXPECT_EQ(store.GetInt("Level0", 0), 1);
    EXPECT_FALSE(store.HasKey("Level1"));

    auto aside = FilesStartingWith(dir_.path(), "progress.dat.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(dir_.path() / aside[0]), damaged);
    // Open moves the damaged file away without writing a new main file; that is left to the next
    // Save.
    EXPECT_FALSE(fs::exists(Main()));
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'" + Main().string() + "' is damaged"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(GetParam().problem), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0]), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("loaded the last good copy"), std::string::npos) << warnings[0];

    // Work goes on from the good copy; the damaged file is never touched again.
    store.SetInt("Level2", 1);
    ASSERT_TRUE(store.Save());
    ProgressStore reloaded;
    ASSERT_TRUE(reloaded.Open(dir_.path()));
    // Level0 comes from the backup and Level2 from the new save; Level1 went with the damaged
    // file.
    EXPECT_EQ(reloaded.Keys(), (std::vector<std::string>{"Level0", "Level2"}));
    EXPECT_EQ(ReadText(dir_.path() / aside[0]), damaged);
    // The log was not cleared since the first Open, so a count still at 1 means that the save and
    // the reload added no warning.
    EXPECT_EQ(Warnings().size(), 1u);
}

// A file with a correct header around a bad body: what a hand edit that also
// fixed the checksum would give. The format is spelled out here on purpose.
std::string WithHeader(const std::string& body) {
    // Each byte is mixed in by xor first and multiplication second, the order of FNV-1a, with
    // unsigned overflow wrapping at 64 bits. The loop variable is unsigned char because a negative
    // char would be sign-extended and change the upper bits too.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : body) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // 64 bytes are enough: 19 for the name and version with their spaces, up to 20 for the size, a
    // space, 16 hex digits, the line end and the closing zero make 58.
    char header[64];
    std::snprintf(header, sizeof header, "hayride-progress 1 %zu %016llx\n", body.size(),
                  static_cast<unsigned long long>(hash));
    return header + body;
}

TEST_F(ProgressStoreTest, BadEntryIsReportedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Level0 1\nLevel1\n", "line 3: no value"},
        {"Level0 one\n", "line 2: bad value 'one'"},
        {"Level0 1\nLevel1 2 3\n", "line 3: bad value '2 3'"},
        {"Lev\\x2 1\n", "line 2: bad escape in key"},
        {"Lev\\y20 1\n", "line 2: bad escape in key"},
        {"Level0 1\nLevel0 2\n", "line 3: key 'Level0' appears twice"},
        {"Level0 1", "line 2: no line end"},
    };
    for (const auto& [body, problem] : cases) {
        // A new folder for each case means there is no backup to fall back on, so the store must
        // come up empty with exactly one file set aside.
        TempDir dir;
        WriteText(dir.path() / "progress.dat", WithHeader(body));
        Log::Clear();
        ProgressStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.Keys().empty()) << body;
        EXPECT_EQ(FilesStartingWith(dir.path(), "progress.dat.corrupt-").size(), 1u) << body;
        auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u) << body;
        EXPECT_NE(warnings[0].find(problem), std::string::npos) << warnings[0];
    }
    // The same helper makes a file that loads, so the cases above fail for their own reason.
    WriteText(Main(), WithHeader("Lev\\x20el 1\nLevel0 2\n"));
    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(store.GetInt("Lev el", 0), 1);
}

TEST_F(ProgressStoreTest, BothCopiesDamagedStartsEmptyAndKeepsBoth) {
    SaveTwoGenerations();
    WriteText(Main(), FlipLastDigit(ReadText(Main())));
    WriteText(Backup(), "not a progress file\n");

    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(FilesStartingWith(dir_.path(), "progress.dat.corrupt-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir_.path(), "progress.dat.bak.corrupt-").size(), 1u);
    auto warnings = Warnings();
    // Both faults belong in one warning, which then tells the whole load: why the main file and
    // the backup were rejected, and what the store did instead.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("progress.dat' is damaged (checksum mismatch)"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("progress.dat.bak' is damaged (line 1"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("starting with no progress"), std::string::npos) << warnings[0];
}

TEST_F(ProgressStoreTest, SaveWithNothingChangedWritesNothingUnlessTheFileIsNoLongerWhatWasSaved) {
    SaveTwoGenerations();
    // The inode number tells a replaced file from an untouched one, even when the bytes are the
    // same. A missing file gives 0.
    const auto inode = [](const fs::path& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    const auto mainBefore = inode(Main()), backupBefore = inode(Backup());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(Main()), mainBefore) << "an unchanged store is not written again";
    EXPECT_EQ(inode(Backup()), backupBefore);

    // The file went, or holds something else: the same content is written again, the backup left as it was.
    for (const char* damage : {"", "hayride-progress 1 0 0\n"}) {
        if (*damage) {
            // The unnamed stream is closed at the end of the statement, so the text is in the file
            // before Save looks. Truncating in place keeps the inode, so comparing inode numbers
            // alone would miss this change.
            std::ofstream(Main(), std::ios::trunc) << damage;
        } else {
            fs::remove(Main());
        }
        ASSERT_TRUE(store.Save());
        ProgressStore again;
        ASSERT_TRUE(again.Open(dir_.path()));
        EXPECT_EQ(again.GetInt("Level0", 0), 2) << (*damage ? "overwritten" : "removed");
        EXPECT_EQ(again.GetInt("Level1", 0), 1);
        // The main file was no good save at this point, so renewing the backup from it would have
        // destroyed the last good copy.
        EXPECT_EQ(inode(Backup()), backupBefore);
    }
}

TEST_F(ProgressStoreTest, MissingMainFileFallsBackToBackup) {
    SaveTwoGenerations();
    // An empty folder is a normal first start and gives no warning; here the backup left behind
    // shows that there had been progress.
    fs::remove(Main());
    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(store.GetInt("Level0", 0), 1);
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("progress.dat' is missing; loaded the last good copy"), std::string::npos)
        << warnings[0];
}

TEST_F(ProgressStoreTest, RepeatedDamageNeverOverwritesAnEarlierCorruptFile) {
    SaveTwoGenerations();
    // In each round the store sets the junk aside, loads the last good copy and saves a main file,
    // which the next round overwrites. The rounds follow each other quickly, so set-aside names
    // that differed only by a coarse time could collide.
    for (const char* junk : {"first junk", "second junk", "third junk"}) {
        WriteText(Main(), junk);
        ProgressStore store;
        ASSERT_TRUE(store.Open(dir_.path()));
        ASSERT_TRUE(store.Save());
    }
    std::vector<std::string> kept;
    for (const auto& name : FilesStartingWith(dir_.path(), "progress.dat.corrupt-")) {
        kept.push_back(ReadText(dir_.path() / name));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first junk", "second junk", "third junk"}));
}

// A folder, a FIFO (whose open would wait for a writer for ever) or a device in
// place of the file: refused at once, left where it is, and never written over.
TEST_F(ProgressStoreTest, UnreadableOrNonRegularFileIsLeftAloneAndNeverOverwritten) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    } kinds[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::character},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Log::Clear();
        // remove_all does not follow symbolic links, so it clears what the previous round left
        // without reaching for a link's target.
        fs::remove_all(Main());
        kind.make(Main());
        ProgressStore store;
        EXPECT_FALSE(store.Open(dir_.path()));
        EXPECT_TRUE(store.Directory().empty());
        store.SetInt("Level0", 1);
        // After the refusal the store behaves like one that was never opened: Save succeeds
        // without touching the folder, so the checks below still find the obstacle.
        EXPECT_TRUE(store.Save());
        // status follows links, so the link to /dev/zero reports a character device;
        // symlink_status would report a link and fail the comparison.
        EXPECT_EQ(fs::status(Main()).type(), kind.type);
        EXPECT_TRUE(FilesStartingWith(dir_.path(), "progress.dat.corrupt-").empty());
        auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("cannot read the progress file '" + Main().string() + "'"), std::string::npos)
            << warnings[0];
    }
}

// What a name left at the temporary file (here a FIFO) is replaced, not written into.
TEST_F(ProgressStoreTest, SaveReplacesWhateverSitsAtTheTemporaryName) {
    // Opening a FIFO for writing normally waits for a reader, so a Save that opened this name in
    // place would hang here.
    ASSERT_EQ(::mkfifo((dir_.path() / "progress.dat.tmp").c_str(), 0644), 0);
    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    store.SetInt("Level0", 1);
    ASSERT_TRUE(store.Save());
    ProgressStore again;
    ASSERT_TRUE(again.Open(dir_.path()));
    EXPECT_EQ(again.GetInt("Level0", 0), 1);
}

struct Obstruction {
    const char* name;
    std::function<void(const fs::path& dir)> block;
    std::function<void(const fs::path& dir)> clear;
};

void PrintTo(const Obstruction& obstruction, std::ostream* out) { *out << obstruction.name; }

class ProgressStoreSaveFailureTest : public ProgressStoreTest,
                                     public ::testing::WithParamInterface<Obstruction> {};

// The child folder keeps path from being empty, so a plain remove of the temporary name fails and
// Save cannot clear its way.
void BlockWithFolder(const fs::path& path) { fs::create_directories(path / "keep"); }

// ReadOnlyFolder keeps the execute bit, since the files inside could not be reached without it;
// with the write bit gone, no entry can be created, renamed or removed. Its clear has to give that
// bit back for the retry.
const Obstruction kObstructions[] = {
    {"MainTemporaryIsFolder", [](const fs::path& d) { BlockWithFolder(d / "progress.dat.tmp"); },
     [](const fs::path& d) { fs::remove_all(d / "progress.dat.tmp"); }},
    {"BackupTemporaryIsFolder", [](const fs::path& d) { BlockWithFolder(d / "progress.dat.bak.tmp"); },
     [](const fs::path& d) { fs::remove_all(d / "progress.dat.bak.tmp"); }},
    {"ReadOnlyFolder",
     [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
     [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
};

INSTANTIATE_TEST_SUITE_P(Files, ProgressStoreSaveFailureTest, ::testing::ValuesIn(kObstructions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ProgressStoreSaveFailureTest, FailedSaveKeepsOldFilesAndReportsIt) {
    if (std::string(GetParam().name) == "ReadOnlyFolder" && ::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    SaveTwoGenerations();
    const std::string mainBefore = ReadText(Main());
    const std::string backupBefore = ReadText(Backup());

    ProgressStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    // Save writes nothing for an unchanged store, so a new value is needed to make it run into the
    // obstruction.
    store.SetInt("Level2", 5);
    // The block comes after Open, so the load is a normal one and the first warning belongs to the
    // save.
    GetParam().block(dir_.path());
    EXPECT_FALSE(store.Save());
    GetParam().clear(dir_.path());

    EXPECT_EQ(ReadText(Main()), mainBefore);
    // The backup may already have moved on to the content of the main file.
    std::string backupAfter = ReadText(Backup());
    EXPECT_TRUE(backupAfter == backupBefore || backupAfter == mainBefore) << backupAfter;
    auto warnings = Warnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("error: cannot save progress"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(dir_.path().string()), std::string::npos) << warnings[0];

    // Nothing was lost in memory either: the next save goes through.
    ASSERT_TRUE(store.Save());
    ProgressStore reloaded;
    ASSERT_TRUE(reloaded.Open(dir_.path()));
    EXPECT_EQ(reloaded.GetInt("Level2", 0), 5);
    EXPECT_EQ(reloaded.GetInt("Level0", 0), 2);
}
}  // namespace
