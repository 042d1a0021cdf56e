#pragma once
#include <string>

#include "engine/app/Runtime.h"
#include "engine/app/Script.h"

namespace engine::app {

// The game in a window of the device's screen size: pumps SDL events into the touch stream
// and the activate/deactivate events, runs one frame per display refresh on the frames' clock
// (wall time, each step held to FrameClock::MAX_STEP_MS)
// and draws it, until the window is closed.
class DesktopApp {
public:
    DesktopApp(int screenWidth, int screenHeight, std::string title = "Zumora");
    // Opens the window, runs the start-up and then the frames, playing the script when there is
    // one (on the real clock; the window stays once it has played). Returns the exit code
    // (1 when no window or renderer could be made, 2 when there is no display).
    int run(const Runtime::StartUp& startUp, const Script* script = nullptr);

    struct WindowSize {
        int width, height;
    };
    // The window for a screen on a desktop of that size: the screen itself when it fits, else
    // the largest window of the screen's proportions that does (the game keeps its screen).
    static WindowSize fitWindow(int screenW, int screenH, int desktopW, int desktopH);

private:
    static WindowSize fitDesktop(int screenW, int screenH);
    int screenW, screenH;
    std::string title;
};

}  // namespace engine::app
