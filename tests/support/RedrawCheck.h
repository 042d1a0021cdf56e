#pragma once
#include <memory>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/loop/FrameLoop.h"

namespace zumora::testing {

// Draws every frame of a headless run twice on the software path: redrawing only what changed
// since the frame before, as the window does, and the whole frame anew; and counts the pixels
// where the two differ. Frames that show nothing new are passed over, as the window passes them.
class RedrawCheck {
public:
    explicit RedrawCheck(engine::app::HeadlessRunner& runner);
    ~RedrawCheck();
    RedrawCheck(const RedrawCheck&) = delete;
    RedrawCheck& operator=(const RedrawCheck&) = delete;

    // Frames drawn both ways, and those of them that redrew only a part.
    int frames() const { return compared; }
    int partFrames() const { return parts; }
    // Pixels that differed, over all frames, and where the first was.
    long long differing() const { return wrong; }
    const std::string& firstDifference() const { return first; }

private:
    void check();
    engine::app::HeadlessRunner& runner;
    std::unique_ptr<engine::gfx::SoftwareRenderer> changes, whole;
    engine::loop::FrameLoop::Token task = 0;
    std::uint64_t shown = 0;
    int compared = 0, parts = 0;
    long long wrong = 0;
    std::string first;
};

}  // namespace zumora::testing
