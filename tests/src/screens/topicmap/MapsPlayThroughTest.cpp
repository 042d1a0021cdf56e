#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/HomeFixture.h"
#include "support/LookChecks.h"
#include "support/PlaySupport.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "frame/ApplicationFacade.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"
#include "model/ScoreProxy.h"
#include "screens/level/GameScreenMediator.h"
#include "screens/level/GoldenCoinView.h"
#include "view/components/BubbleView.h"
#include "mechanics/DragPop.h"
#include "screens/level/PlayAreaMediator.h"
#include "screens/topicmap/MacroLevelScreen_VC.h"
#include "screens/topicmap/MacrolevelScreenMediator.h"
#include "screens/levellist/MicroLevelScreen_VC.h"
#include "screens/levellist/MicrolevelScreenMediator.h"
#include "screens/scorecard/ScoreScreenMediator.h"
#include "screens/scorecard/ScoreScreen_VC.h"
#include "screens/home/SplashScreenMediator.h"

using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;

namespace {

using Screen = testsupport::AspectClass;

// The real game from the home screen: a child with a record taps her slot, picks a domain on
// the map and a level in the list, plays it to its end (the level is all equal pairs: she
// drags each bubble onto its twin), goes through the bonus round and the score card and back
// to the list. Each screen is snapshotted in each aspect class into snapshots/maps/ of the
// build tree; the icons of the map and the list show whole and apart, the bubbles' numbers whole.
class MapsPlayThrough : public hometest::HomeRun, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        HomeRun::SetUp();
        zumora::ScreenRegistry::addScreenClass<zumora::MacrolevelScreenMediator>(zumora::MacrolevelScreenMediator::NAME);
    }
    template <typename M>
    std::shared_ptr<M> screen() {
        return facade->retrieveMediator<M>(M::NAME);
    }
    void shoot(const std::string& state) {
        std::filesystem::path dir = testsupport::snapshotsDir("maps");
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(runner->snapshot(dir / (state + "-" + GetParam().label + ".png")));
    }
    // A child who knows the answers, on an equal-pairs question: one bubble dragged onto a
    // bubble of the same value. False when no such question is on the screen.
    bool dragAPair() {
        auto area = facade->retrieveMediator<zumora::PlayAreaMediator>(zumora::PlayAreaMediator::NAME);
        auto pairs = area ? std::dynamic_pointer_cast<zumora::DragPop>(area->currentView()) : nullptr;
        if (!pairs) return false;
        const auto bubbles = pairs->bubbles();
        for (std::size_t i = 0; i < bubbles.size(); ++i)
            for (std::size_t j = i + 1; j < bubbles.size(); ++j) {
                if (std::fabs(zumora::DragPop::valueOf(*bubbles[i]) - zumora::DragPop::valueOf(*bubbles[j])) >=
                    zumora::DragPop::EQUAL_WITHIN)
                    continue;
                auto centre = [](const auto& b) { return b->parent()->localToGlobal({b->x(), b->y()}); };
                const auto from = centre(bubbles[i]), to = centre(bubbles[j]);
                runner->drag(from.x, from.y, to.x, to.y, 6);
                ++pairsDragged;
                return true;
            }
        return false;
    }
    int pairsDragged = 0;
    // The icons of the page as drawn: each whole, none over another.
    template <typename Icon>
    void expectIconsWholeAndApart(const std::string& state, const std::vector<std::shared_ptr<Icon>>& icons) {
        testsupport::Named shown;
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (icons[i]->stage() && icons[i]->visible() && icons[i]->x() < AppConstants::DEVICE_WIDTH)
                shown.emplace_back(state + "-" + GetParam().label + ": icon " + std::to_string(i), icons[i]);
        EXPECT_FALSE(shown.empty()) << state;
        testsupport::expectEachShownWhole(*runner, shown);
        testsupport::expectDrawnApart(*runner, shown, state + "-" + GetParam().label);
    }
    // Every piece of a screen stands inside it.
    void expectOnScreen(const std::shared_ptr<engine::display::DisplayObject>& object) {
        ASSERT_TRUE(object);
        auto box = object->getBounds(runner->stage().get());
        EXPECT_GE(box.x, -1);
        EXPECT_GE(box.y, -1);
        EXPECT_LE(box.x + box.width, AppConstants::DEVICE_WIDTH + 1);
        EXPECT_LE(box.y + box.height, AppConstants::DEVICE_HEIGHT + 1);
    }
};

TEST_P(MapsPlayThrough, FromHomeThroughAMapAndALevelToItsEndAndBack) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, zumora::SessionConstants::PLAYER1,
                            json{{"name", "Ada"}, {"SID", "1700000000000123"}, {"grade", 5}, {"gender", 1}, {"globalCoins", 40}});
    start(GetParam().width, GetParam().height);
    auto home = screen<zumora::SplashScreenMediator>();
    ASSERT_TRUE(home);
    tapOn(home->view()->slots[0].playArea, 1500);

    auto map = screen<zumora::MacrolevelScreenMediator>();
    ASSERT_TRUE(map && map->mapView());
    shoot("domain-map");
    for (const auto& icon : map->mapView()->icons)
        if (icon->x() < AppConstants::DEVICE_WIDTH) expectOnScreen(icon);
    expectIconsWholeAndApart("domain-map", map->mapView()->icons);
    ASSERT_GE(map->mapView()->icons.size(), 2u);
    tapOn(map->mapView()->icons[1], 1500);

    auto list = screen<zumora::MicrolevelScreenMediator>();
    ASSERT_TRUE(list && list->listView());
    shoot("level-list");
    auto icons = list->listView()->icons;
    ASSERT_FALSE(icons.empty());
    expectIconsWholeAndApart("level-list", icons);
    ASSERT_TRUE(icons[0]->unlocked);
    const std::string domain = zumora::ProgressProxy::curMacroLevlName, level = icons[0]->microname;
    tapOn(icons[0], 700);
    ASSERT_TRUE(screen<zumora::GameScreenMediator>());
    settle(2000);
    shoot("equal-pairs");
    {
        auto area = screen<zumora::PlayAreaMediator>();
        auto pairs = area ? std::dynamic_pointer_cast<zumora::DragPop>(area->currentView()) : nullptr;
        ASSERT_TRUE(pairs) << "the level starts with equal pairs";
        zumora::testing::expectBubbleNumbersShown(*runner, pairs->bubbles(), "equal-pairs-" + std::string(GetParam().label));
    }

    // The level plays to its end, every pair dragged together, then the bonus round.
    for (int i = 0; i < 600 && !(screen<zumora::GameScreenMediator>() && screen<zumora::GameScreenMediator>()->bonusLayer());
         ++i)
        settle(dragAPair() ? 400 : 200);
    EXPECT_GT(pairsDragged, 0);
    auto game = screen<zumora::GameScreenMediator>();
    ASSERT_TRUE(game && game->bonusLayer());
    settle(1000);
    shoot("bonus-round");
    auto coins = game->bonusLayer()->BubblesArr;
    ASSERT_EQ(coins.size(), 8u);
    tapOn(coins[0], 50);
    tapOn(coins[1], 50);
    settle(5000);

    auto score = screen<zumora::ScoreScreenMediator>();
    ASSERT_TRUE(score && score->card());
    EXPECT_GE(zumora::ScoreProxy::score, 2);
    settle(3000);
    shoot("score-card");

    // What the child's play left on the device.
    zumora::ProgressDocument doc;
    ASSERT_TRUE(doc.load(data / "User1/Grade - 5/progress.xml", zumora::ProgressDocument::Kind::PlayerCopy, 1, "Grade - 5"));
    EXPECT_EQ(zumora::ProgressDocument::childNumber(doc.firstLevel(domain, level), "coins"), zumora::ScoreProxy::score);
    auto player = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, zumora::SessionConstants::PLAYER1);
    EXPECT_EQ((*player)["globalCoins"], 40 + zumora::ScoreProxy::score);
    EXPECT_EQ((*player)["levelsPlayed"], 1);
    EXPECT_EQ((*player)["levelsAttempted"], 1);
    auto report = LocalStorage::getObjectClone(LocalStorage::REPORT_DATA, "User1Grade5");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->size(), 1u);
    EXPECT_EQ((*report)[0]["micro"], level);
    // Every pair found at the first try: every answer right, all three stars.
    EXPECT_EQ((*report)[0]["correct"], (*report)[0]["questions"]);
    EXPECT_EQ((*report)[0]["incorrect"], 0);
    EXPECT_EQ((*report)[0]["stars"], 3);
    auto board = LocalStorage::getObjectClone(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size(), 2u);
    std::vector<std::string> suffixes;
    for (const auto& [suffix, record] : logPosts) suffixes.push_back(suffix);
    EXPECT_NE(std::find(suffixes.begin(), suffixes.end(), "1v0.levelvo"), suffixes.end());
    EXPECT_NE(std::find(suffixes.begin(), suffixes.end(), "1v0.itemvo"), suffixes.end());

    // Menu: back to the same domain's list.
    tapOn(score->card()->menuBtn, 1500);
    list = screen<zumora::MicrolevelScreenMediator>();
    ASSERT_TRUE(list && list->listView());
    EXPECT_EQ(zumora::ProgressProxy::curMacroLevlName, domain);
    shoot("level-list-after");
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, MapsPlayThrough, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
