#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Scope.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "engine/loop/FrameLoop.h"
#include "engine/module/ModuleRegistry.h"
#include "engine/store/LocalStore.h"
#include "frame/ApplicationFacade.h"
#include "frame/ModuleLoader.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/FunGame.h"
#include "modules/fungame/GameLevel.h"
#include "modules/fungame/PlayerRecord.h"
#include "modules/fungame/Visit.h"
#include "support/CaseName.h"
#include "support/ModuleHostFixture.h"
#include "view/display/starHelper.h"

using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::ModuleLoader;
using zumora::fungame::Constants;
using zumora::fungame::PlayerRecord;
using zumora::fungame::Visit;
namespace fs = std::filesystem;

namespace {

// The game hosting the real side game, with a recorder of what the side game says on the
// classic stage, heard after the host's own handlers.
class SideGameHost : public zumora::testing::ModuleHostFixture {
protected:
    void SetUp() override {
        ModuleHostFixture::SetUp();
        AppConstants::SCREEN_WIDTH = 1136;
        AppConstants::SCREEN_HEIGHT = 640;
        engine::module::ModuleRegistry::reset();
        zumora::fungame::FunGame::registerModule();
    }
    // The side game's record of a host slot.
    PlayerRecord sideRecord(int slot) { return PlayerRecord::load("sid" + std::to_string(slot)).value(); }
    // Starts a visit through the host's loader, as the home screen does; it stays on its
    // asset load, which no frame moves on here, so the test plays the level's part.
    void startVisit() {
        ModuleLoader::loadGame("FunGame", {scope, [this] { ++loads; }}, {scope, [this] { ++ends; }});
        if (tokens.empty())
            for (const char* type : {"setProgress", "onComplete"})
                tokens.push_back(classicStage->addEventListener(type, scope, [this](engine::display::Event& e) {
                    said.push_back(e.type());
                }));
        run(600);
        ASSERT_TRUE(ModuleLoader::running());
    }
    std::string events() const {
        std::string text;
        for (const auto& e : said) text += (text.empty() ? "" : " ") + e;
        return text;
    }

    std::vector<engine::display::EventDispatcher::Token> tokens;
    std::vector<std::string> said;
    int loads = 0, ends = 0;
    engine::anim::Scope scope;
};

// One visit, step by step as the level and its popups would take them:
// "play" / "boost" pay in a popup, "use" fires a boost in a run, "p2" chooses player 2 in the
// start popup, "best:N" is a run's score at the moment of leaving, "crash:N" a run ending with
// the hero hit at score N (end popup up), "exit" the way out (menu or background, both the same).
struct Way {
    std::string name;
    double coins1, coins2;  // host coins, < 0: no such player
    std::vector<std::string> steps;
    std::string events;  // what the host hears, in order
    double hostCoins1, used1, played1;
    double hostCoins2, used2;
    double hostBest1;
};

class WaysOut : public SideGameHost, public ::testing::WithParamInterface<Way> {};

TEST_P(WaysOut, HandBackIsExactOnEveryWayOut) {
    const Way& way = GetParam();
    if (way.coins1 >= 0) player(1, way.coins1);
    if (way.coins2 >= 0) player(2, way.coins2);
    startVisit();
    for (const std::string& step : way.steps) {
        if (step == "play") Visit::payForPlay();
        if (step == "boost") Visit::payForBoost();
        if (step == "use") Visit::useBoost(false, 0);
        if (step == "p2") Constants::CUR_PLAYER = Constants::PLAYER2;
        if (step.rfind("best:", 0) == 0) Visit::updateBestScore(std::stoll(step.substr(5)));
        if (step.rfind("crash:", 0) == 0) {
            Visit::updateBestScore(std::stoll(step.substr(6)));
            Visit::handBackAfterCrash();
        }
        if (step == "exit") Visit::close();
    }
    EXPECT_EQ(events(), way.events);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ModuleLoader::running());
    if (way.coins1 >= 0) {
        json one = record(1);
        EXPECT_EQ(one["globalCoins"], way.hostCoins1);
        EXPECT_EQ(one.value("zephlocoinsused", 0.0), way.used1);
        EXPECT_EQ(one.value("zephlotimesplayed", 0.0), way.played1);
        EXPECT_EQ(one["bestscore"], way.hostBest1);
        // The side game's own record agrees with the host: nothing given back, nothing twice.
        EXPECT_EQ(sideRecord(1).coins, way.hostCoins1);
    }
    if (way.coins2 >= 0) {
        json two = record(2);
        EXPECT_EQ(two["globalCoins"], way.hostCoins2);
        EXPECT_EQ(two.value("zephlocoinsused", 0.0), way.used2);
        EXPECT_EQ(sideRecord(2).coins, way.hostCoins2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SideGame, WaysOut,
    ::testing::Values(
        Way{"MenuInTheStartPopup", 50, -1, {"exit"}, "onComplete", 50, 0, 0, 0, 0, 0},
        // Each payment reaches the host as it is made: boosts bought and then a window closed
        // or the app killed leave no boost unpaid at the host.
        Way{"BoostsBoughtThenMenu", 50, -1, {"boost", "boost", "exit"}, "setProgress setProgress onComplete", 30, 20, 2,
            0, 0, 0},
        // The play, the new best of the crash and the crash's own hand-back.
        Way{"CrashThenMenuInTheEndPopup", 50, -1, {"play", "crash:30", "exit"},
            "setProgress setProgress setProgress onComplete", 40, 10, 1, 0, 0, 30},
        Way{"CrashPlayAgainThenBackground", 50, -1, {"play", "crash:30", "play", "exit"},
            "setProgress setProgress setProgress setProgress onComplete", 30, 20, 2, 0, 0, 30},
        Way{"CrashBoostInTheEndPopupThenBackground", 50, -1, {"play", "crash:8", "boost", "exit"},
            "setProgress setProgress setProgress setProgress onComplete", 30, 20, 2, 0, 0, 8},
        // A run left through the pause popup or the background still counts its best score.
        Way{"RunLeftWithANewBest", 50, -1, {"play", "use", "best:70", "exit"}, "setProgress setProgress onComplete", 40,
            10, 1, 0, 0, 70},
        // A crash below the best hands back without a new best first.
        Way{"TwoCrashesHandBackEachOnce", 30, -1, {"play", "crash:4", "play", "crash:2", "exit"},
            "setProgress setProgress setProgress setProgress setProgress onComplete", 10, 20, 2, 0, 0, 4},
        Way{"NineCoinsPayForNothing", 9, -1, {"play", "boost", "exit"}, "onComplete", 9, 0, 0, 0, 0, 0},
        Way{"TenCoinsPayForOnePlay", 10, -1, {"play", "crash:5", "play", "boost", "exit"},
            "setProgress setProgress setProgress onComplete", 0, 10, 1, 0, 0, 5},
        Way{"PlayerTwoChosenSpendsOnlyTheirs", 50, 30, {"p2", "boost", "play", "crash:3", "exit"},
            "setProgress setProgress setProgress setProgress onComplete", 50, 0, 0, 10, 20, 0},
        Way{"PlayerTwoAlone", -1, 30, {"play", "exit"}, "setProgress onComplete", 0, 0, 0, 20, 10, 0},
        Way{"ExitTwiceClosesOnce", 50, -1, {"boost", "exit", "exit"}, "setProgress onComplete", 40, 10, 1, 0, 0, 0}),
    CaseName());

// The window closed, a kill or a crash right after a payment or a new best: the host's store
// already holds it, so the next visit starts from the same coins on both sides and no boost
// or play was had for free.
TEST_F(SideGameHost, RegressionEveryPaymentAndBestReachTheHostsStoreAsItHappens) {
    player(1, 50);
    startVisit();
    ASSERT_TRUE(Visit::payForBoost());
    ASSERT_TRUE(Visit::payForBoost());
    EXPECT_EQ(record(1)["globalCoins"], 30);
    EXPECT_EQ(sideRecord(1).coins, 30);
    ASSERT_TRUE(Visit::payForPlay());
    EXPECT_EQ(record(1)["globalCoins"], 20);
    Visit::updateBestScore(42);
    EXPECT_EQ(record(1)["bestscore"], 42);
    EXPECT_EQ(record(1)["zephlocoinsused"], 30);
    EXPECT_EQ(events(), "setProgress setProgress setProgress setProgress");
    Visit::close();
    EXPECT_EQ(events(), "setProgress setProgress setProgress setProgress onComplete");  // nothing new to tell
}

TEST_F(SideGameHost, PaymentsAndBoostsChangeTheStoreAtOnce) {
    player(1, 35);
    startVisit();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Visit::payForBoost());
    EXPECT_FALSE(Visit::payForBoost());
    engine::store::LocalStore::closeAll();  // read back from disk, as after a crash of the app
    PlayerRecord one = sideRecord(1);
    EXPECT_EQ(one.coins, 5);
    EXPECT_EQ(one.boost, 8);
    EXPECT_TRUE(one.tutorial);
}

// The fire rule of the boost: a hit hero, one already boosting, or none stored spends nothing.
TEST_F(SideGameHost, ABoostIsSpentOnlyWhenItCanDoSomething) {
    player(1, 0);
    startVisit();
    struct Case { bool hit; int heroBoost; bool spends; };
    for (Case c : {Case{true, 0, false}, Case{false, 1, false}, Case{false, 2, false}, Case{false, 0, true}}) {
        long long before = sideRecord(1).boost;
        EXPECT_EQ(Visit::useBoost(c.hit, c.heroBoost), c.spends) << c.hit << c.heroBoost;
        EXPECT_EQ(sideRecord(1).boost, before - (c.spends ? 1 : 0));
    }
    while (Visit::useBoost(false, 0)) {
    }
    EXPECT_EQ(sideRecord(1).boost, 0);
    EXPECT_FALSE(Visit::boostButtonTouchable());
    EXPECT_FALSE(Visit::useBoost(false, 0));
    EXPECT_EQ(sideRecord(1).boost, 0);
}

TEST_F(SideGameHost, BestScoreIsReplacedOnlyWhenHigher) {
    player(1, 0);
    startVisit();
    Visit::updateBestScore(120);
    Visit::updateBestScore(120);
    EXPECT_EQ(sideRecord(1).bestscore, 120);
    Visit::updateBestScore(119);
    EXPECT_EQ(sideRecord(1).bestscore, 120);
    Visit::updateBestScore(121);
    EXPECT_EQ(sideRecord(1).bestscore, 121);
}

// A second start takes name and coins from the host and keeps boosts, best score and tutorial.
TEST_F(SideGameHost, ASecondStartKeepsBoostsAndTakesTheHostsCoins) {
    player(1, 50);
    startVisit();
    Visit::payForBoost();
    Visit::updateBestScore(12);
    Visit::close();
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, "User1",
                            {{"SID", "sid1"}, {"globalCoins", 70}, {"name", "Ana"}});
    AppConstants::user1 = "Anna";
    startVisit();
    PlayerRecord one = sideRecord(1);
    EXPECT_EQ(one.coins, 70);
    EXPECT_EQ(one.playername, "Anna");
    EXPECT_EQ(one.boost, 6);
    EXPECT_EQ(one.bestscore, 12);
    EXPECT_EQ(Constants::engineRef, engine::app::EngineShell::instance());
    EXPECT_EQ(Constants::ASPECT_RATIO, "4x3");
    EXPECT_DOUBLE_EQ(classicRoot->scaleX(), 1136.0 / 1024);
    EXPECT_DOUBLE_EQ(classicRoot->scaleY(), 640.0 / 768);
}

TEST_F(SideGameHost, BothPlayersAreSetUpAndPlayerOneIsCurrent) {
    player(1, 5);
    player(2, 6);
    startVisit();
    EXPECT_EQ(Constants::PLAYER1, "sid1");
    EXPECT_EQ(Constants::PLAYER2, "sid2");
    EXPECT_EQ(Constants::CUR_PLAYER, "sid1");
    EXPECT_EQ(sideRecord(2).playername, "Ben");
    EXPECT_EQ(sideRecord(2).boost, 5);
}

// A start with no usable player entry closes at once, before any asset is asked for.
TEST_F(SideGameHost, AStartWithoutAPlayerClosesAtOnce) {
    auto game = std::make_shared<zumora::fungame::FunGame>();
    for (json players : {json::object(), json{{"playerObj1", {{"playername", "x"}, {"coins", 5}}}},
                         json{{"playerObj2", {{"playerid", 7}}}}}) {
        said.clear();
        classicStage->addEventListener("onComplete", scope, [this](engine::display::Event& e) { said.push_back(e.type()); });
        zumora::GameConstants constants;
        constants.stage = classicStage;
        constants.values = players;
        engine::core::TraceCapture trace;
        game->initGame(constants);
        EXPECT_EQ(events(), "onComplete") << players.dump();
        EXPECT_EQ(zumora::fungame::Assets::queue() ? zumora::fungame::Assets::queue()->queued() : 0u, 0u);
        EXPECT_TRUE(trace.contains("without a player"));
        classicStage->removeEventListeners("onComplete");
    }
}

// What the store file holds is read with types: a broken or edited record never makes text
// or negative coins spendable.
TEST(SideGameRecord, StoredFieldsAreReadWithTypes) {
    struct Case { json stored; long long coins, boost, best; bool tutorial; std::string name; };
    const Case cases[] = {
        {json{{"coins", 40}, {"boost", 2}, {"bestscore", 9}, {"tutorial", false}, {"playername", "Ana"}}, 40, 2, 9, false, "Ana"},
        {json{{"coins", "900"}, {"boost", -3}, {"bestscore", 1.7}, {"tutorial", "no"}}, 0, 5, 1, true, ""},
        {json{{"coins", std::numeric_limits<double>::infinity()}, {"boost", 1e30}, {"playerid", "someone else"}}, 0,
         PlayerRecord::MAX_COUNT, 0, true, ""},
        {json{{"coins", nullptr}, {"playername", 5}}, 0, 5, 0, true, ""},
        {json::array({1, 2}), 0, 5, 0, true, ""},
        {json("text"), 0, 5, 0, true, ""},
    };
    for (const Case& c : cases) {
        PlayerRecord record = PlayerRecord::fromJson(c.stored, "sid1");
        EXPECT_EQ(record.playerid, "sid1") << c.stored.dump();
        EXPECT_EQ(record.coins, c.coins) << c.stored.dump();
        EXPECT_EQ(record.boost, c.boost) << c.stored.dump();
        EXPECT_EQ(record.bestscore, c.best) << c.stored.dump();
        EXPECT_EQ(record.tutorial, c.tutorial) << c.stored.dump();
        EXPECT_EQ(record.playername, c.name) << c.stored.dump();
    }
}

}  // namespace

namespace {

// The real asset load, frame by frame, from a folder holding the side game's files.
class SideGameLoad : public SideGameHost {
protected:
    void SetUp() override {
        SideGameHost::SetUp();
        modules = data / "modules";
        fs::path from = fs::path(ZUMORA_RUNTIME_DIR) / "modules" / zumora::fungame::Assets::FOLDER;
        fs::create_directories(modules / zumora::fungame::Assets::FOLDER);
        for (const char* file : {"funBG.png", "level1_sp.png", "level1_sp.xml", "hero.png", "hero.xml", "fgdimbo.png",
                                 "fgdimbo.fnt"})
            fs::copy_file(from / file, modules / zumora::fungame::Assets::FOLDER / file);
        AppConstants::ROOT_PATH = modules.string() + "/";
        player(1, 50);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(1000.0 / 60);
            engine::loop::FrameLoop::current().runFrame(1000.0 / 60);
        }
    }
    fs::path modules;
};

// A missing file or atlas once left the child under the loading screen for good.
TEST_F(SideGameLoad, RegressionAMissingFileClosesInsteadOfHanging) {
    for (const char* file : {"hero.xml", "fgdimbo.fnt", "funBG.png"}) {
        fs::path path = modules / zumora::fungame::Assets::FOLDER / file;
        fs::path aside = path;
        aside += ".aside";
        fs::rename(path, aside);
        said.clear();
        ends = loads = 0;
        engine::core::TraceCapture trace;
        startVisit();
        frames(5);
        EXPECT_EQ(events(), "onComplete") << file;
        EXPECT_EQ(loads, 0) << file;  // the host's screens were never cleared
        EXPECT_EQ(ends, 1) << file;
        EXPECT_TRUE(trace.contains("not all there")) << file;
        EXPECT_FALSE(zumora::fungame::Assets::getTextureAtlas("level1_sp")) << file;
        fs::rename(aside, path);
    }
}

TEST_F(SideGameLoad, TheSevenFilesMakeACompleteCatalogue) {
    zumora::fungame::Constants::ROOT_PATH = AppConstants::ROOT_PATH;
    std::vector<bool> reports;
    zumora::fungame::Assets::init(zumora::fungame::Assets::Callback::unowned([&](bool complete) {
        reports.push_back(complete);
        EXPECT_TRUE(zumora::fungame::Assets::getTexture("funBG"));
        EXPECT_TRUE(zumora::fungame::Assets::getTextureAtlas("hero"));
    }));
    frames(5);
    EXPECT_EQ(reports, std::vector<bool>{true});
    zumora::fungame::Assets::disposeAll();
    EXPECT_FALSE(zumora::fungame::Assets::getTextureAtlas("level1_sp"));
}

// What a visit starts moves on its own clocks while it runs, and all of it ends on the way
// out: nothing runs after the host took its screen back, and the host's clock is untouched.
TEST_F(SideGameLoad, WhatAVisitStartsEndsWithIt) {
    startVisit();
    int early = 0, late = 0, unheld = 0, shellSteps = 0;
    struct Level : engine::app::ShellState {
        int* steps;
        void update(double) override { ++*steps; }
    };
    auto level = std::make_shared<Level>();
    level->steps = &shellSteps;
    Constants::engineRef->setState(level);
    Constants::engineRef->play();
    Visit::clock().delayedCall(0.01, [&] { ++early; }, Visit::scope());
    Visit::clock().delayedCall(5, [&] { ++late; }, Visit::scope());
    Visit::freeClock().delayedCall(5, [&] { ++unheld; });
    std::size_t hostItems = engine::anim::Juggler::main().size();
    frames(1);
    EXPECT_EQ(early, 1);
    EXPECT_GE(shellSteps, 1);
    frames(5);  // the load is done: the first level opens with the start popup
    auto first = std::dynamic_pointer_cast<zumora::fungame::GameLevel>(Constants::engineRef->state());
    ASSERT_TRUE(first);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(first->popup());
    first->exit();  // the menu button or the background
    EXPECT_EQ(events(), "onComplete");
    double stopped = Visit::clock().elapsedTime();
    frames(400);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(unheld, 0);
    EXPECT_DOUBLE_EQ(Visit::clock().elapsedTime(), stopped);
    EXPECT_TRUE(Visit::scope().hasEnded());
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(Constants::engineRef->state());
    EXPECT_FALSE(Constants::engineRef->playing());
    EXPECT_LE(engine::anim::Juggler::main().size(), hostItems);
}

}  // namespace
