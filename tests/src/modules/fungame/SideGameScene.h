#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchProcessor.h"

namespace zumora::fungame::testing {

// The side game's own world as a level sees it: its assets loaded from the built tree, its
// stage, a silent audio backend that records what is played, a manual clock and a running
// visit (its two tween clocks move with frames()).
class SideGameScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the side game's assets (again, after a visit let them go).
    void loadAssets();
    // Moves the clock, the plain timers and the frame loop on by count 60 Hz frames.
    void frames(int count);
    // A touch of the side game's stage at a design point: "began", "moved" or "ended".
    void touch(double x, double y, const char* phase);
    void tap(double x, double y);

    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped{clock};
    std::shared_ptr<engine::audio::SilentAudioBackend> audio = std::make_shared<engine::audio::SilentAudioBackend>();
    std::shared_ptr<engine::display::Stage> stage = std::make_shared<engine::display::Stage>(1024, 768);
    engine::display::TouchProcessor touches{stage};
};

}  // namespace zumora::fungame::testing
