#include "engine/app/DesktopApp.h"

#include <SDL.h>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/gfx/SdlRenderer.h"

namespace engine::app {

DesktopApp::DesktopApp(int w, int h, std::string t) : screenW(w), screenH(h), title(std::move(t)) {}

int DesktopApp::run(const Runtime::StartUp& startUp) {
    // Touches come from fingers and the mouse separately; neither is made up from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        core::Trace::log("app", std::string("cannot start video: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenW,
                                          screenH, SDL_WINDOW_SHOWN);
    if (!window) {
        core::Trace::log("app", std::string("cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        auto renderer = gfx::SdlRenderer::forWindow(window);
        if (!renderer) {
            code = 1;
        } else {
            Runtime runtime(screenW, screenH);
            runtime.frames().add(FramePhase::Draw, [&](double) { runtime.draw(*renderer); });
            if (startUp) startUp(runtime);
            bool running = true;
            double last = core::Clock::current().nowMs();
            while (running) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                    if (e.type == SDL_WINDOWEVENT) {
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                            case SDL_WINDOWEVENT_RESTORED: runtime.setActive(true); break;
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                            case SDL_WINDOWEVENT_MINIMIZED: runtime.setActive(false); break;
                            default: break;
                        }
                    }
                    runtime.touches().handle(e);
                }
                double now = core::Clock::current().nowMs();
                runtime.frames().runFrame(now - last);
                last = now;
                // Without vsync, keep to about 60 frames a second.
                double spent = core::Clock::current().nowMs() - now;
                if (spent < 16) SDL_Delay(Uint32(16 - spent));
            }
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace engine::app
