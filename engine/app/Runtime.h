#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/display/ClassicPointer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextInput.h"
#include "engine/display/TouchProcessor.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/TouchInput.h"

namespace engine::app {

// What the window loop and the headless runner both give the game: the GPU stage (its size
// is the aspect class's, stretched over the whole screen), the classic layer drawn above it
// in screen pixels, the touch stream feeding both, the frame loop it installs for its
// lifetime, and the application's activate and deactivate events.
class Runtime {
public:
    Runtime(int screenWidth, int screenHeight);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The GPU stage; starts at the screen's size until the start-up sets its own.
    const std::shared_ptr<display::Stage>& stage() const { return gpuStage; }
    // The classic layer's stage, of the screen's size.
    const std::shared_ptr<display::Stage>& classicStage() const { return classic; }
    // Dispatches Event::ACTIVATE and Event::DEACTIVATE when the application gains or loses
    // the foreground.
    const std::shared_ptr<display::EventDispatcher>& application() const { return app; }
    // Reports a change of foreground (repeats of the same state are not reported).
    void setActive(bool active);
    // The application is closing: it goes to the background first, so what the background
    // ends (a side-game visit) takes its own way out while everything still stands.
    void quit() { setActive(false); }
    // Reports that the window lost the keyboard focus while it stays shown (Event::FOCUS_LOST):
    // a touch still held ends there.
    void loseFocus();
    bool active() const { return isActive; }

    // True when the run was asked to print its screen trace (--trace-screens).
    bool traceScreens() const { return screenTrace; }
    void setTraceScreens(bool on) { screenTrace = on; }

    loop::FrameLoop& frames() { return *loop; }
    input::TouchInput& touches() { return input; }
    int screenWidth() const { return screenW; }
    int screenHeight() const { return screenH; }

    // The keyboard: text typed, pasted or committed by an input method, the text an input method
    // is composing, and the editing keys. All go to the classic stage's keyboard focus when it is
    // a text-entry field; while the classic stage keeps keys for the next focus they wait for
    // that field (at most HELD_KEYS_LIMIT of them), and are dropped otherwise.
    void typeText(std::string_view utf8);
    void composeText(std::string_view utf8);
    void pressKey(display::TextInput::Key key);
    // The text-entry field that has the keyboard, or null.
    std::shared_ptr<display::TextInput> keyboardTarget() const;
    // True while a field has the keyboard or keys are kept for the next one: the system's text
    // input must run.
    bool wantsText() const;
    static constexpr std::size_t HELD_KEYS_LIMIT = 256;

    // A turn of the mouse wheel (notches, positive away from the user) for the scrolled list
    // under the pointer, if any.
    void wheel(double notches);

    // The clock time at which the next frame has work (now while tweens, frame animations or
    // background work run, else when the next timer is due); nothing when only input can
    // change what is shown.
    std::optional<double> nextDueMs(double nowMs) const;
    // True when no background work runs and all that moves is ambient (Animatable::ambient).
    bool onlyAmbientMotion() const;

    // Draws a frame: the GPU stage stretched over the whole target, the classic layer above.
    void draw(gfx::Renderer& renderer);

    // The game's start-up: it runs once, on the runtime, before the first frame.
    using StartUp = std::function<void(Runtime&)>;

private:
    // Gives the kept keys to the field that now has the keyboard; false while none has it.
    bool deliverHeldKeys();

    int screenW, screenH;
    std::vector<std::variant<std::string, display::TextInput::Key>> heldKeys;
    std::shared_ptr<display::Stage> gpuStage;
    std::shared_ptr<display::Stage> classic;
    std::shared_ptr<display::EventDispatcher> app;
    std::shared_ptr<loop::FrameLoop> loop;
    std::shared_ptr<loop::FrameLoop> previousLoop;
    input::TouchInput input;
    display::TouchProcessor touchProcessor;
    display::ClassicPointer classicPointer;
    bool isActive = true;
    bool screenTrace = false;
    // A touch that began on an object of the classic layer belongs to that layer alone.
    bool touchOnClassic = false;
    // Where the pointer was last seen, in screen pixels.
    double pointerX = 0, pointerY = 0;
};

}  // namespace engine::app
