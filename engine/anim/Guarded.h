#pragma once
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Trace.h"

namespace engine::anim {

// Runs one callback of the clocks (a tween's step, a completion, a timer listener) so that
// a failure in it is written to the debug trace instead of leaving the frame half done:
// the other tweens and timers of the frame still run.
template <typename F>
void guarded(const char* what, F&& fn) {
    try {
        std::forward<F>(fn)();
    } catch (const std::exception& e) {
        core::Trace::log("anim", std::string(what) + " failed: " + e.what());
    } catch (...) {
        core::Trace::log("anim", std::string(what) + " failed");
    }
}

}  // namespace engine::anim
