#pragma once
#include <functional>
#include <optional>
#include <string>

namespace zumora {

// What the level model needs from the rest of the game to find and load a level: the current
// level's entry in the progress store, the packaged-file loader and the player records. Kept
// this narrow so the level rules can be tested against a small fixture progress document.
class LevelSources {
public:
    virtual ~LevelSources() = default;
    // The level-file name ("1.1") of the current domain and level, nothing when not found.
    virtual std::optional<std::string> levelXmlName() = 0;
    // The current level's name; in the hosted list mode, the level number as text.
    virtual std::string currentLevelName() = 0;
    // The best coins stored for the current level (0 also when the level is not found).
    virtual double currentLevelCoins() = 0;
    // Loads a packaged (or host-listed) text file and calls back with its text, or with an
    // empty text when it cannot be read.
    virtual void loadText(const std::string& path, std::function<void(std::string)> done) = 0;
    // Stores the player's count of questions served, only when that player's record exists.
    virtual void storeItemsPlayed(const std::string& playerKey, int itemsPlayed) = 0;
};

}  // namespace zumora
