// One data folder, one writer: a second game stops, a tool's change waits for
// nobody and refuses, reading stays free, and a lock ends with its holder.
#include "platform/save/DataDirLock.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "ProcessRun.h"
#include "platform/save/ProgressStore.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {

TEST(DataDirLock, OneHolderAtATime) {
    TempDir data;
    DataDirLock::Attempt first = DataDirLock::Take(data.path() / "store");
    ASSERT_TRUE(first.lock) << first.error;
    // The second attempt comes from the same process and is still refused, so the lock belongs to
    // the Attempt that holds it and not to the process as a whole.
    const DataDirLock::Attempt second = DataDirLock::Take(data.path() / "store");
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.inUse);
    EXPECT_THAT(second.error, ::testing::HasSubstr("is in use by another Hayride program"));
    first.lock.reset();
    EXPECT_TRUE(DataDirLock::Take(data.path() / "store").lock) << "let go when its holder is done";
}

TEST(DataDirLock, ASecondGameAndAToolsChangeRefuseAHeldFolder) {
    TempDir data;
    const std::string store = (data.path() / "store").string();
    // The store is filled before the lock is taken, as the tool could not change it afterwards.
    ASSERT_EQ(RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", store, "set", "Level0", "1"}).status, 0);
    DataDirLock::Attempt held = DataDirLock::Take(store);
    ASSERT_TRUE(held.lock) << held.error;

    const ProcessResult game = RunProcess({HAYRIDE_GAME_EXE, "--headless", "--frames", "2", "--data-dir", store});
    EXPECT_EQ(game.status, 1);
    EXPECT_THAT(game.err, ::testing::HasSubstr("the data folder '" + store + "' is in use by another Hayride program"));
    // The value 3 differs from the stored 1, so the listing below would show a change that slipped
    // through.
    const ProcessResult set = RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", store, "set", "Level0", "3"});
    EXPECT_EQ(set.status, 1);
    EXPECT_THAT(set.err, ::testing::HasSubstr("is in use"));
    const ProcessResult list = RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", store, "list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "Level0 1\n") << "the refused change changed nothing";

    held.lock.reset();
    // The same command that was refused above now succeeds, which shows that the lock was the
    // reason.
    EXPECT_EQ(RunProcess({HAYRIDE_GAME_EXE, "--headless", "--frames", "2", "--data-dir", store}).status, 0);
}

// Three tools changing one store at once: each change either is refused, saying
// so, or stays; none is lost under another's save of what it read before.
TEST(DataDirLock, ChangesMadeAtOnceAreRefusedOrKeptNeverLost) {
    TempDir data;
    const std::string store = (data.path() / "store").string();
    std::string script;
    for (int p = 0; p < 3; ++p) {
        const std::string out = (data.path() / ("kept" + std::to_string(p))).string();
        // `echo` runs only when `set` succeeds, so each file lists just the values its process was
        // told were kept. Each loop has a key of its own and runs in the background, so a lost
        // value can only come from another process saving over it.
        script += "(for i in $(seq 1 40); do " + ShellQuoted(HAYRIDE_TOOLS_EXE) + " store --data-dir " + ShellQuoted(store) +
                  " set K" + std::to_string(p) + " $i 2>/dev/null && echo $i; done > " + ShellQuoted(out) + ") & ";
    }
    ASSERT_EQ(RunProcess({"sh", "-c", script + "wait"}).status, 0);
    ProgressStore saved;
    ASSERT_TRUE(saved.Open(store));
    int kept = 0;
    for (int p = 0; p < 3; ++p) {
        std::istringstream lines(ReadWholeFile(data.path() / ("kept" + std::to_string(p))));
        // Starts at 0 to match GetInt's fallback, for a process whose changes were all refused.
        // The values rise, so the last one read is the one the store must hold.
        int last = 0;
        for (int i; lines >> i;) last = i, ++kept;
        EXPECT_EQ(saved.GetInt("K" + std::to_string(p), 0), last) << "process " << p << "'s last kept change";
    }
    // Without this, a store that refused every change would pass.
    EXPECT_GT(kept, 0);
}

// A killed holder leaves no lock behind: the system lets go of it.
TEST(DataDirLock, AKilledHolderLeavesTheFolderFree) {
    TempDir data;
    // The child sends one byte once it has tried the lock, and the parent's read waits for it, so
    // the check below cannot run too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // `held` stays in scope while the child pauses, so the lock lasts until the kill and no
        // destructor lets go of it.
        DataDirLock::Attempt held = DataDirLock::Take(data.path());
        ::write(ready[1], held.lock ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    EXPECT_TRUE(DataDirLock::Take(data.path()).inUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned by now, so the child has fully ended; trying straight after the kill
    // could still find the lock held.
    EXPECT_TRUE(DataDirLock::Take(data.path()).lock);
}
}  // namespace
