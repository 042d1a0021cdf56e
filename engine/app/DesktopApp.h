#pragma once
#include <string>

#include "engine/app/Runtime.h"

namespace engine::app {

// The game in a window of the device's screen size: pumps SDL events into the touch stream
// and the activate/deactivate events, runs one frame per display refresh on the real clock
// and draws it, until the window is closed.
class DesktopApp {
public:
    DesktopApp(int screenWidth, int screenHeight, std::string title = "Zumora");
    // Opens the window, runs the start-up and then the frames. Returns the exit code
    // (1 when no window or renderer could be made).
    int run(const Runtime::StartUp& startUp);

private:
    int screenW, screenH;
    std::string title;
};

}  // namespace engine::app
