/*
 * Hooks a check into the Draw phase of the runner's frame loop: each frame is first drawn into a
 * signature and, when that is new, into two offscreen renderers whose rows are compared. The
 * runner must outlive this object, because the destructor takes the task off the runner's loop.
 */
#include "support/RedrawCheck.h"

#include <cstring>

#include "engine/gfx/FrameSignature.h"

namespace zumora::testing {

RedrawCheck::RedrawCheck(engine::app::HeadlessRunner& r) : runner(r) {
    const int w = r.runtime().screenWidth(), h = r.runtime().screenHeight();
    changes = engine::gfx::SoftwareRenderer::offscreen(w, h);
    whole = engine::gfx::SoftwareRenderer::offscreen(w, h, engine::gfx::SoftwareRenderer::Mode::Whole);
    task = r.runtime().frames().add(engine::loop::FramePhase::Draw, [this](double) { check(); });
}

RedrawCheck::~RedrawCheck() { runner.runtime().frames().remove(task); }

void RedrawCheck::check() {
    auto& runtime = runner.runtime();
    engine::gfx::FrameSignature signature(changes->width(), changes->height());
    runtime.draw(signature);
    // The test on compared lets the first frame through even if its signature equals the initial 0
    // of shown.
    if (compared > 0 && signature.value() == shown) return;
    shown = signature.value();
    runtime.draw(*changes);
    runtime.draw(*whole);
    ++compared;
    if (!changes->drewWhole()) ++parts;
    for (int y = 0; y < changes->height(); ++y) {
        const std::uint32_t* a = changes->row(y);
        const std::uint32_t* b = whole->row(y);
        if (std::memcmp(a, b, std::size_t(changes->width()) * 4) == 0) continue;
        for (int x = 0; x < changes->width(); ++x) {
            // The mask leaves out the top byte, which memcmp does compare: 0xFF102030 and
            // 0x00102030 count as equal.
            if (((a[x] ^ b[x]) & 0xFFFFFF) == 0) continue;
            if (wrong++ == 0)
                first = "frame " + std::to_string(compared) + " at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
}

}  // namespace zumora::testing
