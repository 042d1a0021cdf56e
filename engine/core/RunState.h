#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// The run's state: every owner of a global (a clock, a registry, the game's run-wide records)
// registers once how it goes back to its first value, and reset() puts the whole run back
// there. Start-up begins with it and every test starts and ends with it, so no test sees what
// another left behind, in whatever order they run.
class RunState {
public:
    // Where an owner sits: the game's globals are reset before the engine's, since they hold
    // display objects, tweens and mediators that the engine's clocks and facade hold too.
    enum class Depth { Engine, Game };
    using Reset = std::function<void()>;

    // Registers the reset of one owner; a second registration under the same owner replaces
    // the first. Returns true, so a registration can initialise a constant of the owner.
    static bool add(std::string_view owner, Depth depth, Reset reset);
    // Runs every registered reset: the game's first, then the engine's, each in the order of
    // registration.
    static void reset();
    // The owners registered in this program, in the order reset() runs them.
    static std::vector<std::string> owners();
};

}  // namespace engine::core
