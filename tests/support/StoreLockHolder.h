#pragma once
#include <sys/types.h>

#include <filesystem>

namespace storetest {

// Another program holding the local stores' file, in a forked child, until it is let go (or
// the holder goes). exclusive holds the whole file, readers too; otherwise the write lock only.
class StoreLockHolder {
public:
    StoreLockHolder(const std::filesystem::path& file, bool exclusive);
    ~StoreLockHolder();
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

    // Ends the child; the lock goes with it.
    void letGo();
    // True when the child took the lock.
    bool held() const { return taken; }

private:
    int release[2] = {-1, -1};
    pid_t child = -1;
    bool taken = false;
};

}  // namespace storetest
