#pragma once
#include "model/LevelSources.h"

namespace zumora {

// The game's own level sources: the registered progress store, the installed files and the
// player records of the local store.
class AppLevelSources : public LevelSources {
public:
    std::optional<std::string> levelXmlName() override;
    std::string currentLevelName() override;
    double currentLevelCoins() override;
    // Reads the file (a relative path is taken under the installed tree) and calls back at
    // once; a file that cannot be read gives no callback, only a trace line.
    void loadText(const std::string& path, std::function<void(std::string)> done) override;
    void storeItemsPlayed(const std::string& playerKey, int itemsPlayed) override;
};

}  // namespace zumora
