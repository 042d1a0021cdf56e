#pragma once
#include <filesystem>
#include <functional>

namespace engine::core {

// Every change the game makes to a file (a create, a write, a sync, a rename, a removal, a
// truncation; the local stores' database included) is announced here just before it is made.
// Nothing listens in the game. A checker installs a listener to number the events, to stop
// the process at one of them or to make one fail as a full disk would, and so proves that a
// save interrupted at any point leaves what was there before or what was meant after.
class FileEvents {
public:
    // Saved is no file step: it says a save of the stores (with its files) has landed whole, so
    // a checker knows the states a run passes through between its saves.
    enum class Kind { Create, Write, Sync, Rename, Remove, Truncate, Saved };
    // Called before the step; returns 0 to let it go on, or an errno the step fails with.
    using Listener = std::function<int(Kind kind, const std::filesystem::path& file)>;

    // Installs the listener (an empty one removes it).
    static void listen(Listener listener);
    // Announces a step: 0 to go on, or the errno the step must fail with.
    static int announce(Kind kind, const std::filesystem::path& file);
    // The kind's name, for the checkers' reports.
    static const char* name(Kind kind);
};

}  // namespace engine::core
