/*
 * Takes an exclusive flock on a file in the folder without waiting and hands the open descriptor
 * to an object whose destructor closes it, which gives the lock up.
 */
#include "platform/save/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataDirLock::Attempt DataDirLock::Take(const std::filesystem::path& dir) {
    Attempt attempt;
    std::string& error = attempt.error;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot open the data folder '" + dir.string() + "': " + ec.message();
        return attempt;
    }
    const std::filesystem::path file = dir / "hayride.lock";
    // O_CLOEXEC matters to the lock itself: a program started by exec would otherwise inherit the
    // descriptor and could keep the folder locked after this one ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file '" + file.string() + "': " + std::strerror(errno);
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // flock locks belong to the open file, so a second Take in the same process ends here too.
        attempt.inUse = errno == EWOULDBLOCK;
        error = attempt.inUse ? "the data folder '" + dir.string() + "' is in use by another Hayride program"
                              : "cannot lock the data folder '" + dir.string() + "': " + std::strerror(errno);
        ::close(fd);
        return attempt;
    }
    attempt.lock.reset(new DataDirLock(fd));
    return attempt;
}

DataDirLock::~DataDirLock() { ::close(fd_); }
