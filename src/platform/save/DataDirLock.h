#pragma once
// Keeps two programs from writing one data folder at once: each saves its
// whole store over the other's, so the later save drops the earlier one's
// changes. The game holds the lock for its whole run; a tool that edits the
// store holds it while it does. The lock is the file "hayride.lock" in the
// folder, locked with flock(2): the system lets go of it when its holder
// ends, even by a kill, so a crash never leaves the folder locked.
//
// This is the one file system dependent piece of the store. A build whose
// folder cannot be locked this way (the browser's IDBFS has no flock) must
// supply its own DataDirLock.cpp that tells the truth about who holds the
// folder there, not one that always says it was taken.
#include <filesystem>
#include <memory>
#include <string>

class DataDirLock {
public:
    struct Attempt {
        std::unique_ptr<DataDirLock> lock;  // null when not taken
        bool inUse = false;                 // another process holds it
        std::string error;                  // why it was not taken
    };
    // The lock of `dir`, creating the folder and the lock file if needed; never waits.
    static Attempt Take(const std::filesystem::path& dir);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};
