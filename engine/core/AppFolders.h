#pragma once
#include <filesystem>

namespace engine::core {

// Where the run reads its installed files and writes its own.
//   install: the read-only tree holding FW/ and modules/ (the executable's folder unless set)
//   data:    app storage ($ZUMORA_DATA_DIR, else $XDG_DATA_HOME/zumora, else ~/.local/share/zumora)
class AppFolders {
public:
    // The installed tree, holding "FW/" and "modules/".
    static std::filesystem::path install();
    // App storage; created on first use.
    static std::filesystem::path data();
    // Where app storage is, without making it.
    static std::filesystem::path dataPath();
    // Overrides the installed tree (tests, the host harness).
    static void setInstall(std::filesystem::path dir);
    // Overrides app storage (the --data-dir option, tests).
    static void setData(std::filesystem::path dir);
    // Forgets overrides, so the next call looks at the environment again.
    static void reset();
};

}  // namespace engine::core
