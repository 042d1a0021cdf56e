#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/LookChecks.h"
#include "src/mechanics/MechanicLook.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "engine/core/AppFolders.h"
#include "root/FWHandler.h"
#include "view/components/BubbleView.h"
#include "view/display/Assets.h"
#include "mechanics/FeedBackMediator.h"
#include "view/components/InstructionScreen.h"
#include "view/components/PauseMenuView.h"
#include "view/components/TimeUpTxt.h"

namespace zumora::testing {
namespace {

using Screen = testsupport::AspectClass;

// The game screen drawn with the built art in every aspect class, at each state a child meets:
// the question, the running time bar, a right pop, the red flash of a wrong answer, the
// demonstration hand, the pause menu and the "Time up!" overlay; each one shows whole on the
// screen as drawn (the bubbles' numbers, the burst, the hand, the menu's buttons apart, the
// words), and the flash turns the screen red. The PNGs land in snapshots/play/WxH/ of the
// build folder, to be looked at.
class PlayLook : public MechanicLook, public ::testing::WithParamInterface<Screen> {
protected:
    PlayLook() : MechanicLook(GetParam().width, GetParam().height) {}
};

TEST_P(PlayLook, EveryStateOfTheGameScreen) {
    const Screen size = GetParam();
    // The real start-up with the built art, then the level.
    startWithBuiltArt();
    ASSERT_TRUE(Assets::getTextureAtlas("SplashScreenAssets"));
    auto items = testItems(2);
    for (auto& item : items) item.bubbles = {"3", "7", "3"};
    openLevel(testLevel(items, "2"));

    const std::filesystem::path dir = testsupport::snapshotsDir("play") / size.size();
    std::filesystem::create_directories(dir);
    auto snap = [&](const std::string& name) { EXPECT_TRUE(runner.snapshot(dir / (name + ".png"))) << name; };
    auto tapBubble = [&](int index) {
        auto bubble = mechanic()->bubbles().at(index);
        auto at = bubble->parent()->localToGlobal({bubble->x(), bubble->y()});
        const double sx = size.width / runner.stage()->stageWidth();
        const double sy = size.height / runner.stage()->stageHeight();
        runner.tap(at.x * sx, at.y * sy);
    };

    const engine::gfx::Rectangle screen{0, 0, double(size.width), double(size.height)};
    runner.advance(600);
    snap("1-question");
    expectBubblesOnStageAndApart(mechanic()->bubbles(), *runner.stage(), "1-question");
    expectBubbleNumbersShown(runner, mechanic()->bubbles(), "1-question");
    beginAnswerTime();
    runner.advance(2500);
    snap("2-timebar");
    tapBubble(0);
    runner.advance(120);
    snap("3-right-pop");
    ASSERT_TRUE(FeedBackMediator::popClip());
    testsupport::expectShownWhole(runner, *FeedBackMediator::popClip(), "3-right-pop: the pop burst");
    runner.advance(600);
    InstructionScreen::loop = true;
    InstructionScreen::addDemoScreen(mechanic(), mechanic()->bubbles().at(1));
    runner.advance(900);
    snap("4-demonstration-hand");
    ASSERT_TRUE(InstructionScreen::hand());
    testsupport::expectShownWhole(runner, *InstructionScreen::hand(), "4-demonstration-hand: the hand");
    InstructionScreen::loop = false;
    InstructionScreen::popBubble(false, false);
    const testsupport::Colour calm = testsupport::meanColour(runner, screen);
    tapBubble(0);  // the 7: wrong
    runner.advance(100);
    snap("5-wrong-red-flash");
    // The whole screen flushes red, and only red.
    const testsupport::Colour flash = testsupport::meanColour(runner, screen);
    EXPECT_GT(flash.r - calm.r, 8) << "5-wrong-red-flash: no red over the screen";
    EXPECT_LT(flash.g, calm.g + 2) << "5-wrong-red-flash";
    EXPECT_LT(flash.b, calm.b + 2) << "5-wrong-red-flash";
    runner.advance(400);
    pressPause();
    runner.advance(100);
    snap("6-pause-menu");
    {
        auto menu = game()->pauseMenu();
        ASSERT_TRUE(menu);
        testsupport::Named buttons;
        for (const auto& [name, button] : {std::pair{"continue", menu->cont_btn}, {"replay", menu->replay_btn},
                                           {"levels", menu->micro_btn}, {"menu", menu->menu_btn}})
            if (button && button->stage() && button->visible())
                buttons.emplace_back(std::string("6-pause-menu: the ") + name + " button", button);
        EXPECT_GE(buttons.size(), 3u) << "6-pause-menu: continue, replay and menu at least";
        testsupport::expectEachShownWhole(runner, buttons);
        testsupport::expectDrawnApart(runner, buttons, "6-pause-menu");
    }
    pressContinue();
    runner.advance(200);
    tapBubble(1);  // the last 3 completes the question
    runner.advance(800);
    beginAnswerTime();
    auto last = mechanic();
    last->right();
    last->rightAndComplete();
    runner.advance(1000 + 4000 + 250);
    ASSERT_TRUE(FeedBackMediator::timeUpText());
    snap("7-time-up");
    testsupport::expectShownWhole(runner, *FeedBackMediator::timeUpText(), "7-time-up: \"Time up!\"");
    runner.advance(500);
    EXPECT_TRUE(facade->hasMediator("ScoreScreenMediator"));
}

INSTANTIATE_TEST_SUITE_P(PlayLook, PlayLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
