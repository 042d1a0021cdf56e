/*
 * Drives a Runtime on a manual clock, so game time passes only when a frame is run. Whatever moves
 * time ends in frame(), which steps the clock before the frame loop, so callbacks that read the
 * clock see the new time. Touches are turned from stage points into screen points and injected;
 * tap() and drag() run a frame after each sample so that it is delivered before the next one.
 */
#include "engine/app/HeadlessRunner.h"

#include <algorithm>

namespace engine::app {

// The clock is installed before the Runtime is built, and reverse destruction takes the Runtime
// down while that clock is still in place.
HeadlessRunner::HeadlessRunner(int w, int h)
    : manual(std::make_shared<core::ManualClock>()), scopedClock(manual),
      rt(std::make_unique<Runtime>(w, h)) {}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::frame() {
    manual->advance(FRAME_MS);
    // Drawing changes nothing the game can observe, so frames are only drawn when looked at.
    rt->frames().runFrame(FRAME_MS);
}

void HeadlessRunner::advance(double ms) {
    carry += std::max(0.0, ms);
    // 50 ms is three frames, but repeated subtraction can leave the last one a hair short of
    // FRAME_MS; the tolerance still counts it.
    while (carry >= FRAME_MS - 1e-6) {
        carry -= FRAME_MS;
        frame();
    }
    // A frame granted by the tolerance can leave carry just below zero.
    carry = std::max(0.0, carry);
}

void HeadlessRunner::touch(std::string_view phase, double stageX, double stageY) {
    const auto& st = rt->stage();
    gfx::Point screen = st->viewportMatrix(rt->screenWidth(), rt->screenHeight()).transform(stageX, stageY);
    rt->touches().inject(phase, screen.x, screen.y);
}

void HeadlessRunner::tap(double x, double y) {
    touch(display::TouchPhase::BEGAN, x, y);
    frame();
    touch(display::TouchPhase::ENDED, x, y);
    frame();
}

void HeadlessRunner::drag(double fromX, double fromY, double toX, double toY, int steps) {
    // At least one step guarantees a MOVED sample at the end point before the touch is lifted.
    steps = std::clamp(steps, 1, 10000);
    touch(display::TouchPhase::BEGAN, fromX, fromY);
    frame();
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        touch(display::TouchPhase::MOVED, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        frame();
    }
    touch(display::TouchPhase::ENDED, toX, toY);
    frame();
}

gfx::SdlRenderer& HeadlessRunner::render() {
    if (!renderer) renderer = gfx::SdlRenderer::offscreen(rt->screenWidth(), rt->screenHeight());
    rt->draw(*renderer);
    return *renderer;
}

bool HeadlessRunner::snapshot(const std::filesystem::path& path) { return render().savePng(path); }

}  // namespace engine::app
