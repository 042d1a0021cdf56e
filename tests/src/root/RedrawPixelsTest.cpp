// The window redraws only what changed between two frames; these plays of the real game, from
// its start-up, check frame by frame that what it shows is exactly the whole frame drawn anew:
// the home screen in the four aspect classes, a level played to its score card, the report
// card, and the side game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/EngineShell.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/core/AppFolders.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RunState.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "root/FWHandler.h"
#include "root/Registrations.h"
#include "root/ServiceStartup.h"
#include "support/RedrawCheck.h"
#include "support/ScreenClasses.h"

namespace fs = std::filesystem;

namespace {

// A script of the fixtures without its snapshots.
std::string fixtureScript(const std::string& name) {
    std::ifstream in(fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts" / name);
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("snapshot", 0) != 0) text += line + "\n";
    return text;
}

class RedrawPixels : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("zumora-redraw-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
    }
    void TearDown() override {
        engine::core::AppFolders::reset();
        fs::remove_all(data);
    }

    // The game started as the shell starts it, on the seed the scripts were written for,
    // playing the script with every frame drawn both ways.
    void play(const std::string& script, int width = 1024, int height = 768) {
        engine::core::RunState::reset();
        engine::core::AppFolders::setData(data);
        engine::core::AppFolders::setInstall(ZUMORA_RUNTIME_DIR);
        engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(7));
        std::string why;
        auto steps = engine::app::Script::parse(script, why);
        ASSERT_TRUE(steps) << why;
        {
            engine::app::HeadlessRunner runner(width, height);
            zumora::Registrations::install();
            zumora::ServiceStartup::install(runner.runtime());
            auto game = zumora::FWHandler::startStandalone(runner.runtime());
            zumora::testing::RedrawCheck check(runner);
            ASSERT_TRUE(steps->run(runner, why)) << why;
            EXPECT_EQ(check.differing(), 0) << "first at " << check.firstDifference();
            frames += check.frames();
            partFrames += check.partFrames();
            game.reset();
        }
        engine::app::EngineShell::instance()->reset();
        engine::store::LocalStore::closeAll();
        engine::core::RunState::reset();
    }

    fs::path data;
    int frames = 0, partFrames = 0;
};

TEST_F(RedrawPixels, TheHomeScreenAtEverySize) {
    for (const testsupport::AspectClass& screen : testsupport::ASPECT_CLASSES) {
        frames = partFrames = 0;
        play("wait 6000\n", screen.width, screen.height);
        // The looping bubble is redrawn on its own, frame after frame.
        EXPECT_GT(frames, 60) << screen.size();
        EXPECT_GT(partFrames, frames / 2) << screen.size();
    }
}

TEST_F(RedrawPixels, ALevelToItsScoreCardThenTheReportCard) {
    // The equal-pairs level dragged pair by pair, its bonus round and score card, the level list;
    // there, the report card's three pages, its activity log scrolled.
    play(fixtureScript("home-map-level.script") +
         "tap 945 710\nwait 1200\ntap 108 351\nwait 400\ntap 300 180\nwait 600\ntap 108 515\nwait 400\n"
         "drag 600 600 600 350 12\nwait 300\n");
    EXPECT_GT(frames, 1000);
    EXPECT_GT(partFrames, frames / 2);
}

TEST_F(RedrawPixels, TheSideGame) {
    // A player added through the form, given coins for a visit: its popups, the run, the crash.
    play("wait 3000\ntap 455 540\nwait 1500\ntype Ada\nwait 300\ntap 760 598\nwait 2000\n");
    engine::core::AppFolders::setData(data);
    auto player = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
    ASSERT_TRUE(player);
    (*player)["globalCoins"] = 50;
    zumora::LocalStorage::addObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1", *player);
    engine::store::LocalStore::closeAll();
    frames = partFrames = 0;
    play(fixtureScript("side-game.script"));
    EXPECT_GT(frames, 300);
    EXPECT_GT(partFrames, 0);
}

}  // namespace
