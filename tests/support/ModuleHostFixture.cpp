/*
 * Sets up the host state a side game reads through globals: data folder, facade, screens, stages
 * and player names. Time moves only when a test calls run(), which drives the manual clock, the
 * timers and the tweens together.
 */
#include "support/ModuleHostFixture.h"

#include <unistd.h>

#include <string>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "support/FrameTestScreens.h"
#include "view/display/starHelper.h"

namespace zumora::testing {

void ModuleHostFixture::SetUp() {
    // Process id and test name keep tests that run at the same time out of each other's store.
    data = std::filesystem::temp_directory_path() /
           ("zumora-module-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run under the same name must go before the store can find them.
    std::filesystem::remove_all(data);
    engine::core::AppFolders::setData(data);
    facade = ApplicationFacade::createInstance();
    FrameScreens::install();
    AppConstants::stage = classicStage;
    AppConstants::stageRef = classicRoot;
    classicStage->addChild(classicRoot);
    starHelper::stageRef = gpuStage;
    AppConstants::user1 = "Ana";
    AppConstants::user2 = "Ben";
}

void ModuleHostFixture::TearDown() {
    engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
    std::filesystem::remove_all(data);
}

// Works in whole frames, so it may overshoot: 20 ms takes two frames and ends near 33.3 ms. The
// clock moves before the timers are updated, and the juggler takes seconds, not milliseconds.
void ModuleHostFixture::run(double ms) {
    double end = clock->nowMs() + ms;
    while (clock->nowMs() < end) {
        clock->advance(1000.0 / 60);
        engine::anim::TimerQueue::main()->update();
        engine::anim::Juggler::main().advanceTime(1.0 / 60);
    }
}

void ModuleHostFixture::player(int slot, double coins, double best) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, "User" + std::to_string(slot),
                            {{"name", slot == 1 ? "Ana" : "Ben"}, {"SID", "sid" + std::to_string(slot)},
                             {"globalCoins", coins}, {"bestscore", best}});
}

// A slot with nothing stored gives a null json value.
nlohmann::json ModuleHostFixture::record(int slot) {
    auto stored = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, "User" + std::to_string(slot));
    return stored ? *stored : nlohmann::json();
}

}  // namespace zumora::testing
