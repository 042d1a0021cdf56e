#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/PlayFixture.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "engine/core/AppFolders.h"
#include "root/FWHandler.h"
#include "view/components/BubbleView.h"
#include "view/display/Assets.h"
#include "mechanics/FeedBackMediator.h"

namespace zumora::testing {
namespace {

using Screen = testsupport::AspectClass;

// The game screen drawn with the built art in every aspect class, at each state a child meets:
// the question, the running time bar, a right pop, the red flash of a wrong answer, the
// demonstration hand, the pause menu and the "Time up!" overlay. The PNGs land in
// snapshots/play/WxH/ of the build folder, to be looked at.
class PlayLook : public PlayFixture, public ::testing::WithParamInterface<Screen> {
protected:
    PlayLook() : PlayFixture(GetParam().width, GetParam().height) {}
    void TearDown() override {
        PlayFixture::TearDown();
        Assets::disposeAll();
        engine::core::AppFolders::reset();
    }
};

TEST_P(PlayLook, EveryStateOfTheGameScreen) {
    const Screen size = GetParam();
    // The real start-up with the built art, then the level.
    engine::core::AppFolders::setInstall(ZUMORA_RUNTIME_DIR);
    auto game = FWHandler::startStandalone(runner.runtime());
    runner.advance(1500);
    ASSERT_TRUE(Assets::getTextureAtlas("SplashScreenAssets"));
    auto items = testItems(2);
    for (auto& item : items) item.bubbles = {"3", "7", "3"};
    sources->text = testLevel(items, "2");
    LevelProxy::setSources(sources);
    facade->registerProxy(std::make_shared<LevelProxy>());
    MvcHelper::registerMediator(GameScreenMediator::NAME, "SplashScreenMediator", false);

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

    runner.advance(600);
    snap("1-question");
    expectBubblesOnStageAndApart(mechanic()->bubbles(), *runner.stage(), "1-question");
    beginAnswerTime();
    runner.advance(2500);
    snap("2-timebar");
    tapBubble(0);
    runner.advance(120);
    snap("3-right-pop");
    runner.advance(600);
    InstructionScreen::loop = true;
    InstructionScreen::addDemoScreen(mechanic(), mechanic()->bubbles().at(1));
    runner.advance(900);
    snap("4-demonstration-hand");
    InstructionScreen::loop = false;
    InstructionScreen::popBubble(false, false);
    tapBubble(0);  // the 7: wrong
    runner.advance(100);
    snap("5-wrong-red-flash");
    runner.advance(400);
    pressPause();
    runner.advance(100);
    snap("6-pause-menu");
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
    runner.advance(500);
    EXPECT_TRUE(facade->hasMediator("ScoreScreenMediator"));
}

INSTANTIATE_TEST_SUITE_P(PlayLook, PlayLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
