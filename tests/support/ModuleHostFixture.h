#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"

namespace zumora::testing {

// The game as host of a side game: its two stages wired as the app wires them, a fresh store,
// the test screens, a manual clock, and the players' host records.
class ModuleHostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the host's timers and tween clock on by ms, in 60 Hz frames.
    void run(double ms);
    // Stores the host record of a slot (1 or 2): id "sid" + slot.
    void player(int slot, double coins, double best = 0);
    // The host record of a slot as stored, or null.
    nlohmann::json record(int slot);

    std::filesystem::path data;
    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped{clock};
    std::shared_ptr<ApplicationFacade> facade;
    std::shared_ptr<engine::display::Stage> classicStage = std::make_shared<engine::display::Stage>(1024, 768);
    std::shared_ptr<engine::display::DisplayObjectContainer> classicRoot =
        std::make_shared<engine::display::DisplayObjectContainer>();
    std::shared_ptr<engine::display::Stage> gpuStage = std::make_shared<engine::display::Stage>(1024, 768);
};

}  // namespace zumora::testing
