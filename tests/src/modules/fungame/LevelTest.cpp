#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "SideGameScene.h"
#include "engine/app/EngineShell.h"
#include "engine/core/AppFolders.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Event.h"
#include "engine/store/LocalStore.h"
#include "modules/fungame/BoostBar.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Display.h"
#include "modules/fungame/FlyingHeroSprite.h"
#include "modules/fungame/GameLevel.h"
#include "modules/fungame/PauseScreen_VC.h"
#include "modules/fungame/PlayerRecord.h"
#include "modules/fungame/ScoreBar.h"
#include "modules/fungame/TimerHelper.h"
#include "modules/fungame/TutorialScreen.h"
#include "modules/fungame/Visit.h"
#include "support/LiveObjects.h"

using nlohmann::json;
using zumora::fungame::Constants;
using zumora::fungame::GameLevel;
using zumora::fungame::GameObject;
using zumora::fungame::PauseScreen_VC;
using zumora::fungame::PlayerRecord;
using zumora::fungame::ScoreBar;
using zumora::fungame::Visit;
namespace fs = std::filesystem;

namespace {

// A visit's levels on the side game's own engine shell: a player with 50 coins (and, unless a
// test says otherwise, the tutorial seen), the app's events, and what the host hears.
class SideGameLevel : public zumora::fungame::testing::SideGameScene {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("zumora-level-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        engine::core::AppFolders::setData(data);
        engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(7));
        SideGameScene::SetUp();
        Constants::engineRef = shell;
        Constants::stage = classic;
        shell->setStage(stage);
        shell->setApplication(app);
        for (const char* type : {"setProgress", "onComplete"})
            classic->addEventListener(type, [this](engine::display::Event& e) { said.push_back(e.type()); });
        json one = {{"playername", "Ada"}, {"playerid", "sid1"}, {"coins", 50}};
        ASSERT_TRUE(Visit::setPlayerConfig(&one, nullptr));
        setRecord([](PlayerRecord& r) { r.tutorial = false; });
    }
    void TearDown() override {
        SideGameScene::TearDown();
        engine::store::LocalStore::closeAll();
        fs::remove_all(data);
    }
    void setRecord(const std::function<void(PlayerRecord&)>& change) {
        PlayerRecord r = Visit::current();
        change(r);
        r.save();
    }
    std::shared_ptr<GameLevel> level() const { return std::dynamic_pointer_cast<GameLevel>(shell->state()); }
    // A first level, as the entry makes it.
    void startVisit() { shell->setState(GameLevel::create(true)); }
    // A run started by paying in the start popup; the countdown is over after 3 s.
    void startRun() {
        startVisit();
        frames(40);  // the popup has slid in
        tapOn(level()->popup()->playBtn);
        ASSERT_TRUE(level());
        ASSERT_FALSE(level()->popup());
    }
    // A new visit of Ada with 50 coins, brought to the start popup (framesIn below 0) or to a
    // run paid for framesIn frames ago, paused from its button if asked.
    void visitIn(int framesIn, bool paused) {
        Visit::begin();
        loadAssets();
        json one = {{"playername", "Ada"}, {"playerid", "sid1"}, {"coins", 50}};
        Visit::setPlayerConfig(&one, nullptr);
        if (framesIn < 0) {
            startVisit();
            frames(40);
            return;
        }
        startRun();
        frames(framesIn);
        if (paused) tapOn(level()->pauseButton());
    }
    void tapOn(const std::shared_ptr<engine::display::DisplayObject>& object) {
        ASSERT_TRUE(object);
        auto box = object->getBounds(stage.get());
        tap(box.x + box.width / 2, box.y + box.height / 2);
    }
    std::string events() const {
        std::string text;
        for (const auto& e : said) text += (text.empty() ? "" : " ") + e;
        return text;
    }

    fs::path data;
    std::shared_ptr<engine::app::EngineShell> shell = std::make_shared<engine::app::EngineShell>();
    std::shared_ptr<engine::display::Stage> classic = std::make_shared<engine::display::Stage>(1024, 768);
    std::shared_ptr<engine::display::EventDispatcher> app = std::make_shared<engine::display::EventDispatcher>();
    std::vector<std::string> said;
};

// The run's flow as the child meets it: the start popup holds the built scene; paying starts a
// new level with the countdown (3, 2, 1, "Let's GO!"); the tutorial comes once and is marked
// seen when it is shown; a touch starts the swim.
TEST_F(SideGameLevel, StartPopupCountdownTutorialThenPlay) {
    setRecord([](PlayerRecord& r) { r.tutorial = true; });
    startVisit();
    auto first = level();
    ASSERT_TRUE(first->popup());
    EXPECT_EQ(first->popup()->kind(), PauseScreen_VC::ON_START);
    EXPECT_FALSE(shell->playing());
    EXPECT_TRUE(first->heroRef()) << "the scene stands built behind the popup";
    frames(40);
    tapOn(first->popup()->playBtn);
    auto run = level();
    ASSERT_NE(run, first);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(Visit::current().coins, 40);
    EXPECT_TRUE(shell->playing());
    std::vector<std::string> shown;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        if (run->infoText() && (shown.empty() || shown.back() != run->infoText()->text()))
            shown.push_back(run->infoText()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1", "Let's GO!"}));
    frames(10);
    ASSERT_TRUE(run->tutorial());
    EXPECT_FALSE(run->infoText());
    EXPECT_FALSE(Visit::current().tutorial) << "marked seen as it is shown";
    EXPECT_FALSE(shell->playing());
    EXPECT_FALSE(run->heroRef()->enableGravity);
    tap(512, 384);
    EXPECT_FALSE(run->tutorial());
    EXPECT_TRUE(shell->playing());
    EXPECT_TRUE(run->heroRef()->enableGravity);
}

// The score grows by one every 50 logic steps, from the level's start, whatever the frame rate.
TEST_F(SideGameLevel, ScoreTicksEveryFiftySteps) {
    startRun();
    frames(100);
    EXPECT_EQ(ScoreBar::distance, 2);
    frames(50);
    EXPECT_EQ(ScoreBar::distance, 3);
}

// A pause within the second after "Let's GO!" holds that second: the hero's control comes only
// after continuing and the rest of the second.
TEST_F(SideGameLevel, PauseHoldsTheRestOfTheCountdown) {
    startRun();
    auto run = level();
    frames(130);  // "Let's GO!" is up
    ASSERT_TRUE(run->infoText());
    tapOn(run->pauseButton());
    ASSERT_TRUE(run->popup());
    EXPECT_EQ(run->popup()->kind(), PauseScreen_VC::ON_PAUSE);
    frames(600);  // the popup opens meanwhile
    EXPECT_TRUE(run->infoText());
    EXPECT_FALSE(run->heroRef()->enableGravity);
    tapOn(run->popup()->contBtn);
    EXPECT_FALSE(run->popup());
    frames(30);
    EXPECT_FALSE(run->heroRef()->enableGravity);
    frames(40);
    EXPECT_TRUE(run->heroRef()->enableGravity);
    EXPECT_FALSE(run->infoText());
}


// An object of the level atlas placed on the hero and tracked, as the spawner places them.
std::shared_ptr<GameObject> onHero(GameLevel& level, const std::string& name, const std::string& texture) {
    auto hero = level.heroRef();
    auto picture = zumora::fungame::starHelper::getImage(texture, Constants::LEVEL_ATLAS);
    zumora::fungame::starHelper::setPivot(picture);
    auto object = std::make_shared<GameObject>(name, picture, hero->x(), hero->y(), 3);
    level.track(object);
    return object;
}

// Two coins met in one pass are both caught, though the first leaves the table on the way
// (on an ordered table the second slid into the visited slot and was passed over that step).
TEST_F(SideGameLevel, RegressionTwoCoinsInOnePassAreBothCaught) {
    startRun();
    frames(200);
    auto run = level();
    long long before = ScoreBar::distance;
    std::size_t tracked = run->wallHash().size();
    auto first = onHero(*run, "coin", "coin0000");
    auto second = onHero(*run, "coin", "coin0000");
    ASSERT_EQ(run->wallHash().size(), tracked + 2);
    frames(1);
    EXPECT_FALSE(run->isTracked(first.get()));
    EXPECT_FALSE(run->isTracked(second.get())) << "the second coin was passed over";
    EXPECT_EQ(ScoreBar::distance - before, 4) << "two points a coin";
}

// A crash: the fall, then the end popup over the hills alone, the records to the host; the menu
// closes the visit, and nothing the level or the hero started is left running.
TEST_F(SideGameLevel, CrashEndPopupAndMenuLeaveNothingBehind) {
    auto before = zumora::testing::LiveObjects::now();
    startRun();
    frames(200);
    auto run = level();
    onHero(*run, "enemy10000", "enemy10000");
    frames(1);
    ASSERT_TRUE(run->heroRef()->hit);
    EXPECT_EQ(events(), "setProgress");  // the play, paid as the run began
    frames(60);  // 0.9 s of fall
    ASSERT_TRUE(run->popup());
    EXPECT_EQ(run->popup()->kind(), PauseScreen_VC::ON_END);
    EXPECT_TRUE(GameLevel::gameEnd);
    EXPECT_EQ(events(), "setProgress setProgress setProgress");  // then the new best, then the crash
    for (const auto& o : run->wallHash()) EXPECT_NE(o->name().find("Hill"), std::string::npos) << o->name();
    EXPECT_EQ(Visit::current().bestscore, ScoreBar::distance);
    frames(60);
    tapOn(run->popup()->menuBtn);
    EXPECT_EQ(events(), "setProgress setProgress setProgress onComplete");
    EXPECT_FALSE(shell->state());
    EXPECT_FALSE(shell->playing());
    EXPECT_TRUE(run->destroyed());
    EXPECT_EQ(zumora::fungame::TimerHelper::registered(), 0u);
    run.reset();
    frames(600);  // the hero's power-up and boost timers would have run out by now
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

// A new run from the end popup: score 0, the countdown, every pickup and enemy gone, new hill
// chains, and the spawner's timers of the old run gone from the registry.
TEST_F(SideGameLevel, ANewRunStartsClean) {
    startRun();
    frames(400);
    auto run = level();
    onHero(*run, "enemy10000", "enemy10000");
    frames(70);
    ASSERT_TRUE(run->popup());
    std::size_t timers = zumora::fungame::TimerHelper::registered();
    frames(40);
    tapOn(run->popup()->playBtn);
    auto next = level();
    ASSERT_NE(next, run);
    EXPECT_TRUE(run->destroyed());
    EXPECT_EQ(ScoreBar::distance, 0);
    EXPECT_TRUE(next->infoText());
    EXPECT_EQ(zumora::fungame::TimerHelper::registered(), timers);
    for (const auto& o : next->wallHash()) EXPECT_NE(o->name().find("Hill"), std::string::npos) << o->name();
    EXPECT_EQ(Visit::current().coins, 30);
    EXPECT_FALSE(GameLevel::gameEnd);
}

// Going to the background closes the side game from any state; the host hears "setProgress"
// as each payment and each new best happen, and on the way out only when something changed
// since it last heard.
TEST_F(SideGameLevel, BackgroundClosesFromAnyState) {
    struct Case {
        const char* name;
        int framesIn;  // after the run was paid (-1: in the start popup)
        bool paused;
        const char* events;
    };
    // A paid run: the play went to the host as it was paid, the run's best on the way out.
    for (const Case& c : {Case{"start popup", -1, false, "onComplete"},
                          Case{"countdown", 60, false, "setProgress setProgress onComplete"},
                          Case{"running", 400, false, "setProgress setProgress onComplete"},
                          // (below the best the running case set for the same player)
                          Case{"paused", 300, true, "setProgress onComplete"}}) {
        said.clear();
        visitIn(c.framesIn, c.paused);
        auto run = level();
        app->dispatchEventWith(engine::display::Event::DEACTIVATE);
        EXPECT_EQ(events(), c.events) << c.name;
        EXPECT_FALSE(shell->state()) << c.name;
        EXPECT_TRUE(run->destroyed()) << c.name;
        app->dispatchEventWith(engine::display::Event::DEACTIVATE);
        EXPECT_EQ(events(), c.events) << c.name << ": once";
    }
}

// A desktop window that loses the focus (an alt-tab, a notification) stays in front: a run is
// paused as by the pause button and its popup stands when the child comes back; the popups
// already open stay as they are; nothing goes to the host and the side game stays open.
TEST_F(SideGameLevel, RegressionAFocusLossPausesTheRunInsteadOfEndingIt) {
    struct Case {
        const char* name;
        int framesIn;  // after the run was paid (-1: in the start popup)
        bool paused;
        const char* popupAfter;
    };
    for (const Case& c : {Case{"start popup", -1, false, PauseScreen_VC::ON_START},
                          Case{"countdown", 60, false, PauseScreen_VC::ON_PAUSE},
                          Case{"running", 400, false, PauseScreen_VC::ON_PAUSE},
                          Case{"paused", 300, true, PauseScreen_VC::ON_PAUSE}}) {
        visitIn(c.framesIn, c.paused);
        said.clear();
        auto run = level();
        ASSERT_TRUE(run) << c.name;
        app->dispatchEventWith(engine::display::Event::FOCUS_LOST);
        frames(120);
        EXPECT_EQ(events(), "") << c.name;
        EXPECT_EQ(shell->state(), run) << c.name;
        EXPECT_FALSE(run->destroyed()) << c.name;
        ASSERT_TRUE(run->popup()) << c.name;
        EXPECT_EQ(std::string(run->popup()->kind()), c.popupAfter) << c.name;
        auto popup = run->popup();
        app->dispatchEventWith(engine::display::Event::FOCUS_LOST);
        EXPECT_EQ(run->popup(), popup) << c.name << ": once";
        // Leaving as the child would, so the next case starts a visit of its own.
        app->dispatchEventWith(engine::display::Event::DEACTIVATE);
        EXPECT_FALSE(shell->state()) << c.name;
    }
}

// The boost key spends a stored boost only when the hero can take it; the last one hides
// the button.
TEST_F(SideGameLevel, RegressionTheBoostKeySpendsOnlyWhatCanAct) {
    setRecord([](PlayerRecord& r) { r.boost = 1; });
    startRun();
    auto run = level();
    shell->keyboard().keyDown('c');
    frames(2);
    shell->keyboard().keyUp('c');
    EXPECT_EQ(Visit::current().boost, 1) << "not before the countdown is over";
    frames(200);
    shell->keyboard().keyDown('c');
    frames(1);
    shell->keyboard().keyUp('c');
    EXPECT_EQ(Visit::current().boost, 0);
    EXPECT_EQ(run->heroRef()->boost, 2);
    EXPECT_FALSE(run->boostBarRef()->visible());
    frames(60);
    shell->keyboard().keyDown('c');
    frames(1);
    EXPECT_EQ(Visit::current().boost, 0);
}

}  // namespace
