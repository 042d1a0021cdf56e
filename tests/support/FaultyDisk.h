#pragma once

namespace storetest {

// Puts a disk under SQLite that fails the way a real one does, for as long as it lives: it is
// the default file layer while installed, passing everything to the real one unless a fault is
// switched on.
class FaultyDisk {
public:
    enum class Fault {
        None,
        // Every write, growth and sync fails with "database or disk is full".
        Full,
        // Every read fails with a disk I/O error.
        ReadError,
    };

    explicit FaultyDisk(Fault fault);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
};

}  // namespace storetest
