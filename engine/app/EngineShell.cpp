#include "engine/app/EngineShell.h"

#include "engine/core/RunState.h"

namespace engine::app {

const std::shared_ptr<EngineShell>& EngineShell::instance() {
    static const std::shared_ptr<EngineShell> shell = std::make_shared<EngineShell>();
    return shell;
}

namespace {
[[maybe_unused]] const bool shellReset =
    core::RunState::add("engine shell", core::RunState::Depth::Engine, [] { EngineShell::instance()->reset(); });
}  // namespace

void EngineShell::setState(std::shared_ptr<ShellState> next) {
    current = std::move(next);
    if (current) current->initialize();
}

void EngineShell::advance(double frameMs) {
    int due = steps.advance(frameMs);
    if (!isPlaying) return;
    for (int i = 0; i < due && isPlaying; ++i) {
        auto held = current;  // alive through its own step, even when it replaces itself
        if (!held) return;
        held->update(FixedStep::STEP_MS / 1000.0);
        if (current != held) return;
    }
}

void EngineShell::reset() {
    current.reset();
    isPlaying = false;
    steps = FixedStep();
}

}  // namespace engine::app
