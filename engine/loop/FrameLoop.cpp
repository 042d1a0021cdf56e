/*
 * Keeps one replaceable loop for the run and runs its steps from a phase-sorted list. Adding
 * places a step by phase, running walks a copy of the list, and a removed flag shared through the
 * entry pointers links removal to a frame already under way.
 */
#include "engine/loop/FrameLoop.h"

#include <algorithm>

#include "engine/core/RunState.h"

namespace engine::loop {

namespace {
std::shared_ptr<FrameLoop>& installed() {
    static std::shared_ptr<FrameLoop> loop = std::make_shared<FrameLoop>();
    return loop;
}
[[maybe_unused]] const bool loopReset =
    core::RunState::add("engine frame loop", core::RunState::Depth::Engine, [] { FrameLoop::install(nullptr); });
}  // namespace

FrameLoop& FrameLoop::current() { return *installed(); }

std::shared_ptr<FrameLoop> FrameLoop::install(std::shared_ptr<FrameLoop> loop) {
    auto previous = installed();
    // A fresh loop starts without steps and numbers its tokens from 1 again, so a token means
    // something only on the loop that issued it.
    installed() = loop ? std::move(loop) : std::make_shared<FrameLoop>();
    return previous;
}

FrameLoop::Token FrameLoop::add(FramePhase phase, Step step, bool busy) {
    // Keep entries sorted by phase, stable within a phase.
    auto at = std::upper_bound(entries.begin(), entries.end(), phase,
                               [](FramePhase p, const std::shared_ptr<Entry>& e) { return p < e->phase; });
    // With steps in Input, Timers and Draw, a new Timers step lands at index 2, just before Draw.
    entries.insert(at, std::make_shared<Entry>(Entry{nextToken, phase, std::move(step), busy}));
    return nextToken++;
}

void FrameLoop::remove(Token token) {
    std::erase_if(entries, [token](const std::shared_ptr<Entry>& e) {
        if (e->token != token) return false;
        // Erasing alone would not reach the copy a running frame walks.
        e->removed = true;
        return true;
    });
}

bool FrameLoop::has(Token token) const {
    return std::any_of(entries.begin(), entries.end(), [token](const std::shared_ptr<Entry>& e) { return e->token == token; });
}

bool FrameLoop::busy() const {
    return std::any_of(entries.begin(), entries.end(), [](const std::shared_ptr<Entry>& e) { return e->busy; });
}

void FrameLoop::runFrame(double elapsedMs) {
    ++frames;
    // Steps may add or remove entries while running, which would invalidate iterators into the
    // live list. The copy also keeps a step that removes itself alive until it returns; a step
    // added now first runs next frame.
    auto snapshot = entries;
    for (const auto& e : snapshot) {
        if (!e->removed) e->step(elapsedMs);
    }
}

}  // namespace engine::loop
