/*
 * Holds the run's one replaceable clock in a static slot. The real clock counts run time on the
 * steady clock, which changes to the system time do not disturb, and takes epoch stamps from the
 * system clock, which they do.
 */
#include "engine/core/Clock.h"

#include <chrono>

#include "engine/core/RunState.h"

namespace engine::core {
namespace {
std::shared_ptr<Clock>& slot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}
[[maybe_unused]] const bool clockReset =
    RunState::add("engine clock", RunState::Depth::Engine, [] { slot() = std::make_shared<RealClock>(); });
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// The reference is good only while that clock stays alive, so fetch it anew after an install().
Clock& Clock::current() { return *slot(); }

std::shared_ptr<Clock> Clock::install(std::shared_ptr<Clock> clock) {
    auto old = slot();
    // Null puts in a fresh real clock, whose nowMs() starts again from 0.
    slot() = clock ? std::move(clock) : std::make_shared<RealClock>();
    return old;
}

RealClock::RealClock() : startNs(steadyNs()) {}

double RealClock::nowMs() const { return static_cast<double>(steadyNs() - startNs) / 1e6; }

double RealClock::epochMs() const {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace engine::core
