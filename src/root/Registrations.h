#pragma once

namespace zumora {

// The one list of what the game is made of: every screen class the screen switch can create
// (ScreenRegistry, in the order the exits remove them) and every side game a module can load
// (the engine's module registry). Both entry points run it before the game starts, standalone
// and hosted; tests register their own screens instead. It also gives the content update its
// checker of downloaded levels.
class Registrations {
public:
    Registrations() = delete;

    static void install();
};

}  // namespace zumora
