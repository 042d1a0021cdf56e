#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/EventDispatcher.h"
#include "engine/display/Stage.h"

namespace zumora {

// What the start-up decides about the display: the aspect class and stage size for the
// screen, and the GPU display a host may have handed in.
class DisplayBootstrap {
public:
    DisplayBootstrap() = delete;

    // The aspect class chosen for a screen, with the sizes it sets.
    struct Resolution {
        std::string aspectRatio;
        double deviceWidth = 0;
        double deviceHeight = 0;
        double screenWidth = 0;   // the longer side
        double screenHeight = 0;  // the shorter side
        std::string splashFrame;  // the splash clip's frame for this screen
    };

    // The class nearest to the screen's ratio (4/3 first, then 16/9, then 3/2 on a tie); only
    // 4/3 has an HD variant, from a width of 2048. A portrait report counts as landscape.
    static Resolution resolve(double reportedWidth, double reportedHeight);

    // The host's GPU display (key displayRef of a guest start); null when the game made its own.
    static inline std::shared_ptr<engine::display::Stage> hostDisplay;
    // Adds a listener to the host's display and remembers it, so the game can take back
    // exactly its own listeners when it hands control back.
    static void addHostListener(const std::string& type, engine::display::EventDispatcher::Listener listener);
    // Removes every listener the game added to the host's display.
    static void dropHostListeners();

private:
    static inline std::vector<std::pair<std::string, engine::display::EventDispatcher::Token>> hostListeners;
};

}  // namespace zumora
