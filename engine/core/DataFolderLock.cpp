/*
 * Holds a folder through an flock on an open descriptor, kept in one process-wide slot where -1
 * means no lock. acquire() fills the slot only once the file has opened, proved plain and been
 * locked; release() closes the descriptor, which drops the lock.
 */
#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/RunState.h"

namespace engine::core {
namespace {
int& lockFd() {
    static int fd = -1;
    return fd;
}
[[maybe_unused]] const bool lockReset =
    RunState::add("engine data folder lock", RunState::Depth::Engine, [] { DataFolderLock::release(); });
}  // namespace

bool DataFolderLock::acquire(const std::filesystem::path& folder, std::string& why, bool* busy) {
    if (busy) *busy = false;
    // An flock belongs to the open file, so opening the same file again would collide with this
    // process's own lock and look busy. The earlier lock is gone even if this call then fails.
    release();
    const std::filesystem::path file = folder / FILE_NAME;
    // The lock file is opened as a plain file of the folder's, never through a link.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = file.string() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = file.string() + " is not a plain file";
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // close() may change errno, so the reason is saved first.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            if (busy) *busy = true;
            why = "another copy of the game is already using " + folder.string();
        } else {
            why = file.string() + " cannot be locked: " + std::strerror(error);
        }
        return false;
    }
    lockFd() = fd;
    return true;
}

void DataFolderLock::release() {
    if (lockFd() < 0) return;
    ::close(lockFd());
    lockFd() = -1;
}

bool DataFolderLock::held() { return lockFd() >= 0; }

}  // namespace engine::core
