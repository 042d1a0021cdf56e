#pragma once
#include <filesystem>
#include <string>

namespace engine::core {

// One game per data folder: an advisory lock on a file in it, held for the whole run. The
// system lets go of it when the process ends, however it ends, so a killed game never leaves
// the folder locked.
class DataFolderLock {
public:
    // The lock file's name inside the data folder.
    static inline constexpr const char* FILE_NAME = "zumora.lock";

    // Takes the folder's lock for this process. False, with the reason in why, when another
    // process holds it (busy is then true) or the lock file cannot be opened.
    static bool acquire(const std::filesystem::path& folder, std::string& why, bool* busy = nullptr);
    // Lets go of the lock this process holds, if any.
    static void release();
    // True while this process holds a folder's lock.
    static bool held();
};

}  // namespace engine::core
