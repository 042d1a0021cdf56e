#pragma once

namespace zumora {

// The one list of the game's screen classes: every screen the switch can open by name joins
// here, once, before start-up.
class GameScreens {
public:
    GameScreens() = delete;
    static void install();
};

}  // namespace zumora
