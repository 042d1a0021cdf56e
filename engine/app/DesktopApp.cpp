#include "engine/app/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/Juggler.h"
#include "engine/app/EngineShell.h"
#include "engine/app/FramePace.h"
#include "engine/app/FrameTime.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/gfx/FrameSignature.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/gfx/SoftwareRenderer.h"

namespace engine::app {

namespace {

// How long the loop sleeps at most when nothing is due and no input comes.
constexpr double IDLE_WAKE_MS = 1000;

// Typed and committed text, the input method's composition, the editing keys and the paste
// shortcut go to the field that has the keyboard.
void handleKeyboard(Runtime& runtime, const SDL_Event& e) {
    using Key = display::TextInput::Key;
    // Letter keys also go to the engine shell's key actions (a game module's swim and boost).
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z) {
        Keyboard& keys = EngineShell::instance()->keyboard();
        if (e.type == SDL_KEYUP) {
            keys.keyUp(int(e.key.keysym.sym));
        } else if (e.key.repeat == 0) {
            keys.keyDown(int(e.key.keysym.sym));
        }
    }
    switch (e.type) {
        case SDL_TEXTINPUT:
            runtime.composeText("");
            runtime.typeText(e.text.text);
            break;
        case SDL_TEXTEDITING: runtime.composeText(e.edit.text); break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            if (command && k == SDLK_v) {
                if (char* pasted = SDL_GetClipboardText()) {
                    runtime.typeText(pasted);
                    SDL_free(pasted);
                }
                break;
            }
            switch (k) {
                case SDLK_BACKSPACE: runtime.pressKey(Key::Backspace); break;
                case SDLK_DELETE: runtime.pressKey(Key::Delete); break;
                case SDLK_LEFT: runtime.pressKey(Key::Left); break;
                case SDLK_RIGHT: runtime.pressKey(Key::Right); break;
                case SDLK_HOME: runtime.pressKey(Key::Home); break;
                case SDLK_END: runtime.pressKey(Key::End); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: runtime.pressKey(Key::Enter); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

// Decoded pictures are large buffers that live from a picture's first draw until the renderer
// holds its copy. glibc raises its threshold for mapping a buffer on its own after the first
// such buffer is freed, so later ones land on the heap, whose freed pages stay with the process:
// at 2048x1536 the home screen kept ~25 MB of pixels it had let go. A fixed threshold maps each
// large buffer apart and gives it back when freed.
void keepLargeBuffersApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// The system's text input (and its input methods) runs only while a field has the keyboard or
// one is on its way in, with the candidate window placed at that field.
void followKeyboardFocus(Runtime& runtime) {
    auto field = runtime.keyboardTarget();
    bool wanted = runtime.wantsText();
    if (field) {
        gfx::Rectangle box = field->boxOnStage();
        SDL_Rect rect{int(box.x), int(box.y), int(box.width), int(box.height)};
        SDL_SetTextInputRect(&rect);
    }
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

// How the window is drawn and shown: by the GPU through SDL's renderer, or on the CPU into the
// window's own pixels, of which only what changed is drawn and sent to the display.
class WindowDrawing {
public:
    WindowDrawing(SDL_Window* w, int sw, int sh) : window(w), screenW(sw), screenH(sh) {}

    // False when the window cannot be drawn at all.
    bool open(gfx::SdlRenderer::Choice choice, gfx::SdlRenderer::GlProbe* probe) {
        if (!gfx::SdlRenderer::drawsOnGpu(choice, probe)) {
            // The window's pixels stay the window's: no renderer of SDL's is put behind them.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            software = std::make_unique<gfx::SoftwareRenderer>();
            if (followSurface()) return true;
            core::Trace::log("gfx", std::string("cannot draw on the window's pixels, using SDL's renderer: ") +
                                        SDL_GetError());
            software.reset();
            choice = gfx::SdlRenderer::Choice::Software;
        }
        gpu = gfx::SdlRenderer::forWindow(window, screenW, screenH, choice, probe);
        return gpu != nullptr;
    }

    gfx::Renderer& renderer() { return gpu ? static_cast<gfx::Renderer&>(*gpu) : *software; }
    // True when drawing a frame that shows nothing new costs only the finding out.
    bool findsChanges() const { return software != nullptr; }

    // Draws the frame; whole when the window lost its pixels.
    void draw(Runtime& runtime, bool whole) {
        if (!software) {
            runtime.draw(*gpu);
            return;
        }
        if (!followSurface()) return;
        if (whole) software->redrawAll();
        runtime.draw(*software);
        const auto& boxes = software->changed();
        if (boxes.empty()) return;
        rects.clear();
        for (const gfx::PixelBox& b : boxes) rects.push_back({b.x, b.y, b.w, b.h});
        SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
    }

    // Mouse positions in screen pixels, as the game reads them, when the window is smaller than
    // the screen (the renderer of SDL's does this on its own).
    void toScreen(SDL_Event& e) const {
        if (!software || surfaceW <= 0 || surfaceH <= 0 || (surfaceW == screenW && surfaceH == screenH)) return;
        auto sx = [&](int x) { return int(std::lround(double(x) * screenW / surfaceW)); };
        auto sy = [&](int y) { return int(std::lround(double(y) * screenH / surfaceH)); };
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            e.button.x = sx(e.button.x), e.button.y = sy(e.button.y);
        } else if (e.type == SDL_MOUSEMOTION) {
            e.motion.x = sx(e.motion.x), e.motion.y = sy(e.motion.y);
        }
    }

private:
    // Points the renderer at the window's pixels, made anew by SDL when the window's size changed.
    bool followSurface() {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s) return false;
        const Uint32 f = s->format->format;
        if (f != SDL_PIXELFORMAT_RGB888 && f != SDL_PIXELFORMAT_ARGB8888) {
            SDL_SetError("the window's pixels are %s", SDL_GetPixelFormatName(f));
            return false;
        }
        if (s != surface || s->pixels != pixels || s->w != surfaceW || s->h != surfaceH) {
            surface = s, pixels = s->pixels, surfaceW = s->w, surfaceH = s->h;
            software->setTarget(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
        }
        return true;
    }

    SDL_Window* window;
    int screenW, screenH;
    std::unique_ptr<gfx::SdlRenderer> gpu;
    std::unique_ptr<gfx::SoftwareRenderer> software;
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int surfaceW = 0, surfaceH = 0;
    std::vector<SDL_Rect> rects;
};

}  // namespace

DesktopApp::WindowSize DesktopApp::fitWindow(int screenW, int screenH, int desktopW, int desktopH) {
    if (screenW <= desktopW && screenH <= desktopH) return {screenW, screenH};
    const double scale = std::min(double(desktopW) / screenW, double(desktopH) / screenH);
    return {std::max(1, int(screenW * scale)), std::max(1, int(screenH * scale))};
}

DesktopApp::WindowSize DesktopApp::fitDesktop(int screenW, int screenH) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {screenW, screenH};
    return fitWindow(screenW, screenH, usable.w, usable.h);
}

DesktopApp::DesktopApp(int w, int h, std::string t) : screenW(w), screenH(h), title(std::move(t)) {}

int DesktopApp::run(const Runtime::StartUp& startUp, const Script* script) {
    keepLargeBuffersApart();
    auto choice = gfx::SdlRenderer::choiceFrom(core::Settings::get("renderer"));
    std::optional<gfx::SdlRenderer::GlProbe> probe;
    if (choice == gfx::SdlRenderer::Choice::Auto) probe.emplace();
    // Touches come from fingers and the mouse separately; neither is made up from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        core::Trace::log("app", std::string("cannot start video: ") + SDL_GetError());
        return 1;
    }
    // Without a display SDL falls back to drivers that show nothing: a window nobody sees
    // would run for ever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        std::fprintf(stderr, "zumora: there is no display to open the window on (video driver '%s'); "
                             "--headless --run-ms N runs the game without one\n", driver.c_str());
        SDL_Quit();
        return 2;
    }
    // Text input starts only when a field takes the keyboard.
    SDL_StopTextInput();
    const WindowSize size = fitDesktop(screenW, screenH);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_SHOWN);
    if (!window) {
        core::Trace::log("app", std::string("cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        WindowDrawing drawing(window, screenW, screenH);
        if (!drawing.open(choice, probe ? &*probe : nullptr)) {
            code = 1;
        } else {
            // Game time is the frames' clock: wall time, but no frame steps more than
            // MAX_STEP_MS (a dragged window or a sleeping machine would jump every clock).
            auto wall = std::make_shared<core::RealClock>();
            auto frameClock = std::make_shared<FrameClock>(wall);
            core::ScopedClock gameTime(frameClock);
            Runtime runtime(screenW, screenH);
            // A frame is drawn and presented only when it would show something else than the
            // window shows, or when the window lost its pixels (shown again, resized).
            bool redraw = true;
            std::uint64_t shown = 0;
            runtime.frames().add(loop::FramePhase::Draw, [&](double) {
                // The software path finds what changed itself, and draws and sends only that.
                if (drawing.findsChanges()) {
                    drawing.draw(runtime, redraw);
                    redraw = false;
                    return;
                }
                gfx::Renderer& renderer = drawing.renderer();
                gfx::FrameSignature signature(renderer.width(), renderer.height());
                runtime.draw(signature);
                if (!redraw && signature.value() == shown) return;
                drawing.draw(runtime, redraw);
                shown = signature.value();
                redraw = false;
            });
            if (startUp) startUp(runtime);
            anim::Juggler::main().setAmbientStep(FramePace::AMBIENT_STEP_MS / 1000);
            std::optional<ScriptPlayer> play;
            if (script) {
                play.emplace(*script, runtime, [&](const std::filesystem::path& file) {
                    return drawing.renderer().savePng(file);
                });
                runtime.frames().add(loop::FramePhase::Input, [&](double) {
                    if (play->done()) return;
                    play->frame(frameClock->nowMs());
                    if (!play->error().empty()) std::fprintf(stderr, "zumora: %s\n", play->error().c_str());
                });
            }
            bool running = true;
            auto handle = [&](SDL_Event e) {
                drawing.toScreen(e);
                if (e.type == SDL_QUIT) {
                    runtime.quit();
                    running = false;
                }
                if (e.type == SDL_WINDOWEVENT) {
                    // Only a window minimised or hidden goes to the background; one that merely
                    // lost the focus (an alt-tab, a notification) stays in front, paused.
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_RESTORED: runtime.setActive(true); break;
                        case SDL_WINDOWEVENT_HIDDEN:
                        case SDL_WINDOWEVENT_MINIMIZED: runtime.setActive(false); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: runtime.loseFocus(); break;
                        default: break;
                    }
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        redraw = true;
                    }
                }
                if (e.type == SDL_MOUSEWHEEL)
                    runtime.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
                handleKeyboard(runtime, e);
                runtime.touches().handle(e);
            };
            double lastFrame = wall->nowMs();
            while (running) {
                // Sleep until input comes or the next thing is due: at most one frame at the
                // frame pace while something moves, none while the screen stands still.
                double now = frameClock->nowMs();
                const double pace = FramePace::intervalMs(runtime);
                double due = runtime.nextDueMs(now).value_or(now + IDLE_WAKE_MS);
                if (play) due = std::min(due, play->nextDueMs(now).value_or(due));
                double planned = std::max(0.0, due - now);
                int waitMs = int(std::ceil(std::max(planned, lastFrame + pace - wall->nowMs())));
                SDL_Event e;
                bool got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) == 1 : SDL_PollEvent(&e) == 1;
                if (got) {
                    // Input wakes the loop at once, and is answered at the fast pace.
                    double early = lastFrame + FramePace::FAST_MS - wall->nowMs();
                    if (early > 0) SDL_Delay(Uint32(std::ceil(early)));
                    handle(e);
                    while (SDL_PollEvent(&e)) handle(e);
                }
                followKeyboardFocus(runtime);
                lastFrame = wall->nowMs();
                // The time slept on purpose is game time too; only more than that is held back.
                runtime.frames().runFrame(frameClock->tick(planned));
            }
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace engine::app
