#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/gfx/SdlRenderer.h"

namespace engine::app {

// Runs the game without a window on a manual clock: time moves only by advance(), in
// 60 Hz frames; touches are synthetic; any frame can be drawn off screen and saved as PNG.
// While alive it installs its clock and its frame loop for the whole run.
class HeadlessRunner {
public:
    // The length of one frame.
    inline static constexpr double FRAME_MS = 1000.0 / 60.0;

    explicit HeadlessRunner(int screenWidth = 1024, int screenHeight = 768);
    ~HeadlessRunner();

    Runtime& runtime() { return *rt; }
    const std::shared_ptr<display::Stage>& stage() const { return rt->stage(); }
    core::ManualClock& clock() { return *manual; }

    // Runs frames until ms more have passed (a remainder below one frame is carried over).
    void advance(double ms);
    // Runs exactly one frame.
    void frame();
    // A touch that goes down and up at a stage point, one frame apart.
    void tap(double stageX, double stageY);
    // A touch pressed at one stage point, moved in steps (one frame each) to another, lifted.
    void drag(double fromX, double fromY, double toX, double toY, int steps = 10);
    // One touch sample at a stage point, delivered at the next frame.
    void touch(std::string_view phase, double stageX, double stageY);

    // Keyboard input for the field that has the keyboard, delivered at once: typed (or pasted)
    // text, an input method's composition, an editing key.
    void type(std::string_view utf8) { rt->typeText(utf8); }
    void compose(std::string_view utf8) { rt->composeText(utf8); }
    void press(display::TextInput::Key key) { rt->pressKey(key); }

    // Draws the current frame off screen (the screen's size).
    gfx::SdlRenderer& render();
    // Draws it and writes it to a PNG file; false when it cannot be written.
    bool snapshot(const std::filesystem::path& path);

private:
    std::shared_ptr<core::ManualClock> manual;
    core::ScopedClock scopedClock;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<gfx::SdlRenderer> renderer;
    double carry = 0;
};

}  // namespace engine::app
