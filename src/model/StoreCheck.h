#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zumora {

// What keeps one of the game's stores (the players' records, a player's progress) from being
// opened, in words a grown-up can act on.
struct StoreTrouble {
    // Which store, as the grown-up knows it ("The players' records").
    std::string what;
    // Why it cannot be opened ("the disk is full").
    std::string why;
    // What to do about it before trying again.
    std::string advice;
    // The file.
    std::filesystem::path where;
};

// Looks at the stores a child's play reads and writes before any of it is shown: the local
// stores' file, then the progress files of each player's grade and the grade's own copy. A
// store that cannot be opened must be said, never shown as empty: an "empty" slot would let a
// new player be made over a child whose records are only out of reach.
class StoreCheck {
public:
    // The first store that cannot be opened, or none. Opens the local stores when none is.
    static std::optional<StoreTrouble> find();
    // Looks again after the grown-up has acted: the local stores' file is opened afresh.
    static std::optional<StoreTrouble> tryAgain();
    // The trouble of one progress file (none when it reads, or is not there yet).
    static std::optional<StoreTrouble> progressFile(const std::filesystem::path& file, const std::string& what);
};

}  // namespace zumora
