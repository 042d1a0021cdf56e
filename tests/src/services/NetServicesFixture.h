#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/NetworkStatus.h"
#include "engine/store/LocalStore.h"

namespace zumora::testing {

// A fresh store file, the manual clock, a clean tween clock and a forced online state per test.
class NetServicesTest : public ::testing::Test {
protected:
    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("zumora-net-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scopedClock{clock};
    engine::core::TraceCapture trace;

    void SetUp() override {
        std::filesystem::remove_all(data);
        engine::core::AppFolders::setData(data);
        setOnline(true);
    }
    void TearDown() override {
        engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
        std::filesystem::remove_all(data);
    }
    static void setOnline(bool online) {
        engine::core::Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, online ? "1" : "0");
    }
    // Moves the game clock and the tween clock on together.
    void advance(double ms) {
        clock->advance(ms);
        engine::anim::Juggler::main().advanceTime(ms / 1000.0);
    }
};

}  // namespace zumora::testing
