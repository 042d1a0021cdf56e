/*
 * Forks a child that opens the store over its own SQLite connection and begins a transaction
 * there. Two pipes keep the processes in step: the child reports y or n on ready, then waits on
 * release until letGo writes a byte.
 */
#include "support/StoreLockHolder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

StoreLockHolder::StoreLockHolder(const std::filesystem::path& file, bool exclusive) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    child = ::fork();
    if (child == 0) {
        sqlite3* other = nullptr;
        const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;";
        bool held = sqlite3_open(file.c_str(), &other) == SQLITE_OK &&
                    sqlite3_exec(other, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        char answer = held ? 'y' : 'n', go = 0;
        if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
        (void)::read(release[0], &go, 1);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ::_exit(0);
    }
    char answer = 0;
    // Waits for the child's answer, so held() is settled when the constructor returns.
    taken = child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
}

StoreLockHolder::~StoreLockHolder() { letGo(); }

void StoreLockHolder::letGo() {
    if (child <= 0) return;
    (void)::write(release[1], "g", 1);
    ::waitpid(child, nullptr, 0);
    ::close(release[0]);
    ::close(release[1]);
    // Makes a second call, such as the destructor's after an explicit letGo, return at once.
    child = -1;
}

}  // namespace storetest
