#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"

// A manual clock with its own timer queue and tween clock, stepped like the frame loop:
// 60 frames a second, plain timers first, then the tween clock.
class Frames : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60.0;

    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped{clock};
    std::shared_ptr<engine::anim::TimerQueue> timers = engine::anim::TimerQueue::create();
    std::shared_ptr<engine::anim::Juggler> juggler = engine::anim::Juggler::create();

    // One frame of the given length.
    void frame(double ms = FRAME_MS) {
        clock->advance(ms);
        timers->update(clock->nowMs());
        juggler->advanceTime(ms / 1000.0);
    }
    // As many whole 60 Hz frames as fit in ms (rounded to the nearest frame).
    void run(double ms) {
        for (long n = std::lround(ms / FRAME_MS); n > 0; --n) frame();
    }
};
