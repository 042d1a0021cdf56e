/*
 * Drives the game's start-up on the headless runner, first standalone through FWHandler and then
 * hosted through GuestHost, and checks which screens, proxies, assets and service calls come of
 * it. Fixture tests share a per-test data folder, a facade and a recorder standing in for the
 * services, all set up before a start is made. After the start, the tests step frames until the
 * assets are in and the first screen is registered, so the order of stepping and checking matters.
 * The last test needs no runner: it inspects the list of files queued for a mode and aspect class.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/DisplayBootstrap.h"
#include "root/FWGame.h"
#include "root/FWHandler.h"
#include "frame/StartupServices.h"
#include "support/CaseName.h"
#include "engine/anim/Juggler.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Trace.h"
#include "frame/ScreenRegistry.h"
#include "engine/core/AppFolders.h"
#include "engine/input/SwipeGestures.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "GuestHost.h"
#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "support/FrameTestScreens.h"
#include "view/components/FWSplash.h"
#include "view/components/Overlays.h"

using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::StartupServices;
namespace fs = std::filesystem;

namespace {

// A run of the real start-up on the headless runner, with the built asset tree and a fresh
// store; the services are recorders.
class StartupRun : public ::testing::Test {
protected:
    // The folder is emptied before use as well as after, because a process that died early leaves
    // its store behind, and the first-run test counts on finding no app record.
    void SetUp() override {
        fs::remove_all(data);
        engine::core::AppFolders::setData(data);
        engine::core::AppFolders::setInstall(ZUMORA_RUNTIME_DIR);
        facade = zumora::ApplicationFacade::createInstance();
        zumora::testing::FrameScreens::install();
        StartupServices::give(std::make_shared<Recorded>(*this));
    }
    void TearDown() override {
        engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
        fs::remove_all(data);
    }

    // The process id keeps parallel runs apart and the test name keeps tests of one process apart.
    // The initialiser runs while the fixture is constructed, when gtest has already set the
    // current test.
    fs::path data = fs::temp_directory_path() / ("zumora-startup-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<zumora::ApplicationFacade> facade;
    std::vector<std::string> deviceEvents;
    std::string analyticsUser;
    // Counters rather than flags, so that a second call in one start shows up as 2 instead of
    // passing unnoticed.
    int pushInits = 0, ratingPrompts = 0;
    // The services that start-up reaches, recorded.
    struct Recorded : StartupServices {
        explicit Recorded(StartupRun& run) : run(run) {}
        void logDeviceEvent(const std::string& event) override { run.deviceEvents.push_back(event); }
        void setAnalyticsUser(const std::string& userId) override { run.analyticsUser = userId; }
        void initPush() override { ++run.pushInits; }
        void createRatingPrompt() override { ++run.ratingPrompts; }
        // Recorded calls land in the fixture's own fields through this reference, so the recorder
        // may only be called while its test is alive.
        StartupRun& run;
    };
};

TEST_F(StartupRun, StandaloneShowsTheSplashLoadsTheAssetsAndOpensTheHomeScreen) {
    engine::app::HeadlessRunner runner(1136, 640);
    int assetsLoaded = 0;
    runner.runtime().classicStage()->addEventListener("ASSETS_LOADED", [&](engine::display::Event&) { ++assetsLoaded; });
    auto game = zumora::FWHandler::startStandalone(runner.runtime());
    EXPECT_EQ(AppConstants::aspectRatio, "16X9");
    ASSERT_TRUE(zumora::Overlays::shared().FW_SPLASH);
    EXPECT_EQ(zumora::Overlays::shared().FW_SPLASH->currentLabel(), "16X9");
    EXPECT_EQ(zumora::Overlays::shared().FW_SPLASH->parent(), AppConstants::stageRef);
    // The stage is scaled by width against a base of 1024, so 1136 gives 1.109375.
    EXPECT_DOUBLE_EQ(AppConstants::stageRef->scaleX(), 1136.0 / 1024);
    runner.frame();
    runner.frame();
    // Both bounds are strict: after two frames the bar has to be under way but not full, which
    // shows that loading is spread over frames.
    double part = zumora::Overlays::shared().FW_SPLASH->loader()->scaleX();
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 1);
    EXPECT_EQ(runner.stage()->stageWidth(), 1136);
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    // The cap of 120 frames turns a load that never finishes into a failed expectation on the next
    // line instead of an endless loop.
    for (int i = 0; i < 120 && assetsLoaded == 0; ++i) runner.frame();
    EXPECT_EQ(assetsLoaded, 1);
    // The full bar is drawn before the splash leaves.
    runner.frame();
    EXPECT_DOUBLE_EQ(zumora::Overlays::shared().FW_SPLASH->loader()->scaleX(), 1);
    EXPECT_EQ(zumora::Overlays::shared().FW_SPLASH->parent(), AppConstants::stageRef);
    runner.advance(1000);
    // Checked again after the long advance, since the loop above stops at the first event and
    // could not see a repeated one.
    EXPECT_EQ(assetsLoaded, 1);
    EXPECT_EQ(zumora::Overlays::shared().FW_SPLASH->parent(), nullptr);
    EXPECT_TRUE(facade->hasProxy(zumora::ScoreProxy::NAME));
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_EQ(pushInits, 1);
    EXPECT_EQ(ratingPrompts, 1);
    EXPECT_TRUE(zumora::Assets::getTextureAtlas("preLoad4"));
    EXPECT_TRUE(zumora::Assets::getTexture("SplashScreenBG"));
}

// The build ships without its later screens for now: a start that finds no home screen class
// loads, stops on the empty stage and writes no screen line to the trace.
TEST_F(StartupRun, AStartWithoutItsFirstScreenStopsQuietly) {
    // SetUp has already installed the test screens, so the registry must be emptied here, before
    // the start looks for its first screen.
    zumora::ScreenRegistry::clear();
    // The capture is opened before the start so that lines written during start-up are in it.
    engine::core::TraceCapture trace;
    engine::app::HeadlessRunner runner(1024, 768);
    auto game = zumora::FWHandler::startStandalone(runner.runtime());
    runner.advance(1000);
    EXPECT_TRUE(zumora::Assets::getTextureAtlas("preLoad4"));
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_FALSE(trace.contains("screens:")) << trace.text();
}

TEST_F(StartupRun, AppRecordIsCreatedOnceAndUpdatedEveryRun) {
    zumora::FWHandler::updateAppRecord();
    EXPECT_EQ(deviceEvents, (std::vector<std::string>{"FirstTimeAppOpened", "AppOpened"}));
    auto first = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    ASSERT_TRUE(first);
    for (const char* field : {"zephlofirstplayed", "pnToken", "deviceID", "first_launch_timestamp", "OS",
                              "last_logged_time", "last_logged_date", "startTime"})
        EXPECT_TRUE(first->contains(field)) << field;
    EXPECT_EQ((*first)["pnToken"], "");
    EXPECT_EQ(analyticsUser, (*first)["deviceID"].get<std::string>());
    std::string day = (*first)["last_logged_date"].get<std::string>();
    // The date text begins without zero padding: a day or month 5 has to open with "5", not "05".
    EXPECT_NE(day.front(), '0');

    // Closing the store makes the next call open it again from disk, as a restarted app would. The
    // recorder lives on, so its events are cleared too, or the second run would be compared with
    // three events instead of one.
    engine::store::LocalStore::closeAll();
    deviceEvents.clear();
    zumora::FWHandler::updateAppRecord();
    EXPECT_EQ(deviceEvents, (std::vector<std::string>{"AppOpened"}));
    auto second = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    EXPECT_EQ((*second)["deviceID"], (*first)["deviceID"]);
    EXPECT_EQ((*second)["first_launch_timestamp"], (*first)["first_launch_timestamp"]);
}

// Each display-ready connected one more feed of the touch stream to the swipe recognisers, so a
// display brought up twice fed every swipe twice.
TEST_F(StartupRun, RegressionASecondDisplayReadyDoesNotFeedSwipesTwice) {
    engine::app::HeadlessRunner runner(1024, 768);
    auto game = zumora::FWHandler::startStandalone(runner.runtime());
    runner.frame();
    // Taken after the start has connected its own observers, so the count is the baseline that a
    // second display-ready must leave unchanged.
    const std::size_t observers = runner.runtime().touches().observerCount();
    game->onDisplayReady();
    EXPECT_EQ(runner.runtime().touches().observerCount(), observers);
    int swipes = 0;
    auto probe = engine::input::SwipeGestures::current().attach(this, {}, [&](double, double) { ++swipes; });
    // The observer count alone does not prove what a player would feel, so one real drag, 400 to
    // the left at constant height in four steps, has to reach the probe as one swipe.
    runner.drag(600, 300, 200, 300, 4);
    EXPECT_EQ(swipes, 1);
}

struct HostedCase {
    const char* mode;
};

class HostedStart : public StartupRun, public ::testing::WithParamInterface<HostedCase> {};

// Runs once per mode. MICRO hands the host a list of level paths, while PARENT and CONTENT hand it
// the level's XML text, and the checks at the end branch the same way.
TEST_P(HostedStart, RunsThroughTheTestHostWithTheReducedAssetsAndTheLevelList) {
    engine::app::HeadlessRunner runner(1024, 768);
    zumora::GuestHost host(runner.runtime());
    zumora::GuestHost::Options options;
    options.mode = GetParam().mode;
    options.rootPath = ZUMORA_RUNTIME_DIR;
    if (options.mode == "MICRO") {
        options.levelPaths = {"a.xml", "b.xml"};
    } else {
        options.levelXml = "<level><totalTrials>2</totalTrials></level>";
    }
    host.start(options);
    // Holds both when no splash exists and when one exists but is not on a parent; the first half
    // also keeps the second from dereferencing null.
    EXPECT_FALSE(zumora::Overlays::shared().FW_SPLASH && zumora::Overlays::shared().FW_SPLASH->parent());
    runner.advance(1000);
    EXPECT_EQ(host.events(), (std::vector<std::string>{"ASSETS_LOADED"}));
    EXPECT_TRUE(facade->hasProxy(zumora::ProgressProxy::NAME));
    EXPECT_TRUE(facade->hasMediator("MicrolevelScreenMediator"));
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    // This atlas is loaded in a standalone start, so its absence here is what shows the reduced
    // asset list was used.
    EXPECT_FALSE(zumora::Assets::getTextureAtlas("preLoad4"));
    EXPECT_TRUE(zumora::Assets::getTextureAtlas("SplashScreenAssets"));
    EXPECT_EQ(ratingPrompts, 0);
    EXPECT_EQ(pushInits, 1);
    EXPECT_EQ(zumora::starHelper::stageRef, runner.stage());
    if (options.mode == "MICRO") {
        // ASSERT rather than EXPECT, because the next line indexes element 1 and must not run on a
        // shorter list.
        ASSERT_EQ(AppConstants::MICRO_DATA.size(), 2u);
        EXPECT_EQ(AppConstants::MICRO_DATA[1].xmlPath, "b.xml");
    } else {
        ASSERT_TRUE(AppConstants::LEVEL_XML);
        // pugixml returns an empty string for a missing node, so a level that was not parsed as
        // expected fails this comparison instead of crashing.
        EXPECT_STREQ(AppConstants::LEVEL_XML->child("level").child_value("totalTrials"), "2");
    }
}

// The name generator labels each case by its mode, so a failure names the mode instead of an
// index.
INSTANTIATE_TEST_SUITE_P(ThreeModes, HostedStart,
                         ::testing::Values(HostedCase{"MICRO"}, HostedCase{"PARENT"}, HostedCase{"CONTENT"}),
                         [](const auto& info) { return caseName(info.param.mode); });

TEST(AssetQueue, FilesOfTheModeAndAspectClass) {
    using Kind = zumora::Assets::QueuedFile::Kind;
    // The positions checked below are part of the expectation: a file added near the front of the
    // queue shifts them all. For 16X9 the background comes from its own folder but the splash
    // atlas from 4X3.
    auto standalone = zumora::Assets::queueFor(false, "16X9", "/r");
    ASSERT_EQ(standalone.size(), 11u);
    EXPECT_EQ(standalone[0].path, fs::path("/r/16X9/gameBG.png"));
    EXPECT_EQ(standalone[3].path, fs::path("/r/4X3/SplashScreenAssets.xml"));
    EXPECT_EQ(standalone[5].kind, Kind::Font);
    EXPECT_EQ(standalone[7].name, "preLoad4");
    // 4X3HD takes both its background and its font from its own folder.
    auto hd = zumora::Assets::queueFor(false, "4X3HD", "/r");
    EXPECT_EQ(hd[0].path, fs::path("/r/4X3HD/gameBG.png"));
    EXPECT_EQ(hd[4].path, fs::path("/r/4X3HD/casual.fnt"));
    auto hosted = zumora::Assets::queueFor(true, "4X3", "/r");
    // Four files fewer than the standalone queue of 11, with preLoad4 among those left out.
    ASSERT_EQ(hosted.size(), 7u);
    for (const auto& file : hosted) EXPECT_NE(file.name, "preLoad4");
}

}  // namespace
