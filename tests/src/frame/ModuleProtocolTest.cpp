/*
 * Drives a whole run of a side game through ModuleLoader, with a fake module in place of the real
 * one, and checks what reaches the module, the player records, the displays and the two callbacks.
 * A run goes from loadGame through a half-second delay to the module's start, then its
 * assets-loaded signal, progress results and completion. The fake records each start and sends
 * those signals when a test asks for them. Time moves only through run(), so a test has to step
 * past the delay before the module can answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/ModuleLoader.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Scope.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "engine/module/ModuleRegistry.h"
#include "engine/store/LocalStore.h"
#include "fakes/FakeFunGame.h"
#include "frame/ScreenRegistry.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "view/display/starHelper.h"
#include "view/components/LoadingScreen.h"
#include "support/ModuleHostFixture.h"
#include "view/components/Overlays.h"

using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::ModuleLoader;
using zumora::SessionConstants;
using zumora::testing::FakeFunGame;
namespace fs = std::filesystem;

namespace {

// The game as host of the side game, with the fake "FunGame".
class ModuleProtocol : public zumora::testing::ModuleHostFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, and the values below are set on top of it.
        ModuleHostFixture::SetUp();
        AppConstants::DEVICE_WIDTH = 1024;
        AppConstants::DEVICE_HEIGHT = 768;
        AppConstants::aspectRatio = "4X3";
        // Makes slot 1 the current player, which the session check in the two-player test relies
        // on.
        AppConstants::curUser = 1;
        fake = FakeFunGame::install();
    }
    void startRun() {
        // The callbacks only count, so a test can tell a missing call from a repeated one. 600 ms
        // is enough to pass the half-second delay, so a run that can start has started when this
        // returns.
        ModuleLoader::loadGame("FunGame", {scope, [this] { ++loads; }}, {scope, [this] { ++ends; }});
        run(600);
    }

    std::shared_ptr<FakeFunGame> fake;
    int loads = 0, ends = 0;
    // What started the side game and waits for its end.
    engine::anim::Scope scope;
};

// Only slot 2 is filled, so the start values must hold playerObj2 and no entry at all for
// playerObj1.
TEST_F(ModuleProtocol, StartsHalfASecondAfterTheOverlayWithOnlyTheExistingPlayers) {
    player(2, 40);
    ModuleLoader::loadGame("FunGame", {scope, [this] { ++loads; }}, {scope, [this] { ++ends; }});
    ASSERT_TRUE(zumora::Overlays::shared().loadingScreen);
    EXPECT_EQ(zumora::Overlays::shared().loadingScreen->parent(), gpuStage);
    // Setting this after loadGame is early enough, since the module is not started until the delay
    // is over.
    fake->assetsAtOnce = false;
    // 450 ms and then 100 ms more bracket the half second: nothing has started at the first check,
    // and exactly one start is there at the second.
    run(450);
    EXPECT_TRUE(fake->starts.empty());
    run(100);
    ASSERT_EQ(fake->starts.size(), 1u);
    const json& values = fake->starts[0].values;
    EXPECT_FALSE(values.contains("playerObj1"));
    ASSERT_TRUE(values.contains("playerObj2"));
    EXPECT_EQ(values["playerObj2"]["playername"], "Ben");
    EXPECT_EQ(values["playerObj2"]["playerid"], "sid2");
    EXPECT_EQ(values["playerObj2"]["coins"], 40);
    EXPECT_EQ(values["handleLostContext"], false);
    EXPECT_EQ(fake->starts[0].stage, classicStage);
    EXPECT_EQ(fake->starts[0].displayRef, gpuStage);
    // These keys belong to the host and must not be handed to the module with the start values.
    for (const char* secret : {"SESSION_ANALYTICS_KEY", "BACKEND_GAME_KEY", "PUSH_APP_SECRET"})
        EXPECT_FALSE(values.contains(secret));
    EXPECT_TRUE(ModuleLoader::running());
}

TEST_F(ModuleProtocol, AssetsLoadedHidesTheOverlayClearsTheAppAndCallsTheLoadCallbackOnce) {
    player(1, 90);
    facade->registerMediator(zumora::ScreenRegistry::createScreen("SplashScreenMediator"));
    fake->assetsAtOnce = false;
    startRun();
    fake->sendAssetsLoaded();
    // The repeated signal must not call the load callback again.
    fake->sendAssetsLoaded();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_EQ(gpuStage->numChildren(), 0);
    EXPECT_FALSE(zumora::Overlays::shared().loadingScreen->running());
}

// The player begins with 90 coins and a best score of 100. The module reports 80 and 350, so 90 -
// 80 = 10 coins are booked as used, the wallet becomes 80 and the better score replaces the old
// one.
TEST_F(ModuleProtocol, ResultsMoveCoinsAndBestScoreIntoThePlayersRecords) {
    player(1, 90, 100);
    LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, {{"zephlofirstplayed", ""}});
    startRun();
    fake->sendProgress({{"playerObj1", {{"bestscore", 350}, {"coins", 80}}}});
    json one = record(1);
    EXPECT_EQ(one["globalCoins"], 80);
    EXPECT_EQ(one["bestscore"], 350);
    EXPECT_EQ(one["zephlocoinsused"], 10);
    EXPECT_EQ(one["zephlotimesplayed"], 1);
    EXPECT_EQ(AppConstants::bestScore1, 350);
    // The first-play time is on disk at once, not only at the next write of the app record.
    engine::store::LocalStore::closeAll();
    auto app = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    ASSERT_TRUE(app);
    EXPECT_NE((*app)["zephlofirstplayed"], "");
}

// A result of 50 coins against a wallet of 50 means nothing was spent, so no play is counted and
// the field for it is not even created. A best score of 0 does not overwrite the 120 in the
// record.
TEST_F(ModuleProtocol, UnchangedCoinsAndZeroBestScoreLeaveTheCountsAndTheRecordsBest) {
    player(1, 50, 120);
    startRun();
    fake->sendProgress({{"playerObj1", {{"bestscore", 0}, {"coins", 50}}}});
    json one = record(1);
    EXPECT_EQ(one["zephlocoinsused"], 0);
    EXPECT_FALSE(one.contains("zephlotimesplayed"));
    EXPECT_EQ(one["bestscore"], 120);
    // The static field reads 0 here although the record keeps 120, so the two may differ after a
    // run.
    EXPECT_EQ(AppConstants::bestScore1, 0);
}

TEST_F(ModuleProtocol, EachPlayersCoinsUsedComesFromTheirOwnCoins) {
    player(1, 90);
    player(2, 30);
    startRun();
    fake->sendProgress({{"playerObj1", {{"bestscore", 10}, {"coins", 70}}}, {"playerObj2", {{"bestscore", 5}, {"coins", 20}}}});
    // 90 - 70 = 20 for the first player and 30 - 20 = 10 for the second. Taking the current
    // player's wallet for both would give 70 for the second.
    EXPECT_EQ(record(1)["zephlocoinsused"], 20);
    EXPECT_EQ(record(2)["zephlocoinsused"], 10);
    // The session speaks for the current player, not for the slot updated last.
    EXPECT_EQ(SessionConstants::SID, "sid1");
}

// A non-number, negative or infinite result once went straight into the wallet.
TEST_F(ModuleProtocol, RegressionInvalidResultsAreSkipped) {
    player(1, 90, 100);
    startRun();
    // The rows cover a negative amount, a number sent as text, a missing field, a negative score,
    // an infinite amount and a value that is no object. All go through one run, and since a
    // refused result leaves the wallet at 90, every row starts from the same state. JSON has no
    // infinity, so dump() shows that row's coins as null.
    for (json bad : {json{{"bestscore", 10}, {"coins", -5}}, json{{"bestscore", 10}, {"coins", "80"}},
                     json{{"bestscore", 10}}, json{{"bestscore", -1}, {"coins", 10}},
                     json{{"bestscore", 10}, {"coins", std::numeric_limits<double>::infinity()}}, json("x")}) {
        engine::core::TraceCapture trace;
        fake->sendProgress({{"playerObj1", bad}});
        EXPECT_EQ(record(1)["globalCoins"], 90) << bad.dump();
        EXPECT_TRUE(trace.contains("not valid")) << bad.dump();
    }
}

// "setProgress" heard outside a run once rewrote wallets at any time.
TEST_F(ModuleProtocol, RegressionResultsOutsideARunAreNotHeard) {
    player(1, 90);
    startRun();
    fake->sendComplete();
    EXPECT_EQ(ends, 1);
    // Sent after completion; if it were still heard, the wallet would drop from 90 to 0.
    fake->sendProgress({{"playerObj1", {{"bestscore", 1}, {"coins", 0}}}});
    EXPECT_EQ(record(1)["globalCoins"], 90);
}

TEST_F(ModuleProtocol, CompleteEmptiesBothDisplaysRestoresTheStageAndCallsTheEnd) {
    player(1, 90);
    startRun();
    gpuStage->setStageSize(1024, 768);
    gpuStage->addChild(std::make_shared<engine::display::DisplayObjectContainer>());
    classicRoot->addChild(std::make_shared<engine::display::DisplayObjectContainer>());
    // Leaves the stage at another size, as a module may do, so that the width check below proves a
    // real restore.
    gpuStage->setStageSize(800, 600);
    fake->sendComplete();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gpuStage->numChildren(), 0);
    EXPECT_EQ(classicRoot->numChildren(), 0);
    EXPECT_EQ(gpuStage->stageWidth(), 1024);
    EXPECT_FALSE(ModuleLoader::running());
}

// With no player record there is nobody to play for: the run ends through the normal end callback,
// and the module gets no start call.
TEST_F(ModuleProtocol, NoPlayerAtAllEndsAtOnceWithoutStartingTheModule) {
    startRun();
    EXPECT_TRUE(fake->starts.empty());
    EXPECT_EQ(ends, 1);
}

TEST_F(ModuleProtocol, SecondRunUsesTheSameEntryObject) {
    player(1, 90);
    startRun();
    fake->sendComplete();
    // Completion ends the run but leaves the module loaded. The second start is therefore recorded
    // by the same fake, whose list grows to two.
    EXPECT_TRUE(engine::module::ModuleRegistry::isLoaded("FunGame"));
    startRun();
    EXPECT_EQ(fake->starts.size(), 2u);
    fake->sendComplete();
    EXPECT_EQ(ends, 2);
}

// A module that cannot be loaded once left the child under "Loading" for good.
TEST_F(ModuleProtocol, RegressionUnknownModuleEndsTheRunInsteadOfHanging) {
    engine::core::TraceCapture trace;
    // No player exists here either, so the logged text is what tells this ending from the one for
    // a missing player.
    ModuleLoader::loadGame("NoSuchGame", {scope, [this] { ++loads; }}, {scope, [this] { ++ends; }});
    run(600);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(zumora::Overlays::shared().loadingScreen->running());
    EXPECT_TRUE(trace.contains("could not be loaded"));
}

TEST_F(ModuleProtocol, RegressionModuleThatNeverReportsItsAssetsIsGivenUp) {
    player(1, 90);
    fake->assetsAtOnce = false;
    // Must be set before the run begins. The 600 ms in startRun and the 1100 ms after it then
    // outlast both the start delay and the shortened limit.
    ModuleLoader::LOAD_TIMEOUT_MS = 1000;
    startRun();
    run(1100);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ModuleLoader::running());
    // The limit is static and would otherwise stay at one second for later tests.
    ModuleLoader::LOAD_TIMEOUT_MS = 20000;
}

}  // namespace
