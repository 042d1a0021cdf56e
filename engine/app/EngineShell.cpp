/*
 * Keeps one current state and updates it on fixed logic steps, together with the key presses those
 * steps read. Each update is followed by endStep, so a press reaches one step only. The single
 * shell is created on first use and registers its reset with RunState.
 */
#include "engine/app/EngineShell.h"

#include "engine/core/RunState.h"

namespace engine::app {

void Keyboard::addKeyAction(const std::string& name, int key) { actions[name] = key; }

bool Keyboard::isDown(const std::string& name) const {
    auto it = actions.find(name);
    return it != actions.end() && held.count(it->second) > 0;
}

bool Keyboard::justPressed(const std::string& name) const {
    auto it = actions.find(name);
    return it != actions.end() && fresh.count(it->second) > 0;
}

void Keyboard::keyDown(int key) {
    if (held.insert(key).second) fresh.insert(key);
}

// A press stays in fresh after release, so a quick tap between two steps is still reported by
// justPressed.
void Keyboard::keyUp(int key) { held.erase(key); }

void Keyboard::reset() {
    actions.clear();
    held.clear();
    fresh.clear();
}

const std::shared_ptr<EngineShell>& EngineShell::instance() {
    static const std::shared_ptr<EngineShell> shell = std::make_shared<EngineShell>();
    return shell;
}

namespace {
[[maybe_unused]] const bool shellReset =
    core::RunState::add("engine shell", core::RunState::Depth::Engine, [] { EngineShell::instance()->reset(); });
}  // namespace

void EngineShell::setState(std::shared_ptr<ShellState> next) {
    if (current) {
        if (auto shown = current->display()) shown->removeFromParent();
    }
    // The slot is filled before initialize runs, so state() already returns the new state there.
    current = std::move(next);
    if (!current) return;
    if (auto shown = current->display(); shown && stage()) stage()->addChild(shown);
    current->initialize();
}

void EngineShell::advance(double frameMs) {
    // Time is gathered even while stopped, so whole steps due then are discarded instead of
    // running in a burst after play.
    int due = steps.advance(frameMs);
    if (!isPlaying) {
        keys.endStep();  // a press while held is not kept for later
        return;
    }
    for (int i = 0; i < due && isPlaying; ++i) {
        auto held = current;  // alive through its own step, even when it replaces itself
        if (!held) return;
        held->update(FixedStep::STEP_MS / 1000.0);
        keys.endStep();
        if (current != held) return;
    }
}

void EngineShell::reset() {
    current.reset();
    stageRef.reset();
    appRef.reset();
    isPlaying = false;
    steps = FixedStep();
    keys.reset();
}

}  // namespace engine::app
