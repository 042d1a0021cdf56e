// The demonstration hand belongs to the mechanic's view it is shown in: a pass, a pending start
// and the view's end-of-pass step do nothing once that view is gone.
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/DisplayObjectContainer.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"

namespace zumora {
namespace {

class DemoHand : public ::testing::Test {
protected:
    void SetUp() override {
        starHelper::stageRef = runner.stage();
        runner.stage()->addChild(view);
        for (auto& bubble : {first, second}) view->addChild(bubble);
        first->point = {300, 400};
        second->point = {600, 400};
        first->setX(300), first->setY(400);
        second->setX(600), second->setY(400);
        InstructionScreen::loop = true;
    }
    void TearDown() override {
        InstructionScreen::loop = false;
        InstructionScreen::popBubble(false, false);
        starHelper::stageRef.reset();
    }
    // The view taken off and let go, as the question loop does with a finished question.
    void dropView() {
        view->removeFromParent(true);
        view.reset();
        first.reset();
        second.reset();
    }
    std::function<void()> counted() {
        return [this] { ++passes; };
    }

    engine::app::HeadlessRunner runner{1024, 768};
    std::shared_ptr<engine::display::DisplayObjectContainer> view =
        std::make_shared<engine::display::DisplayObjectContainer>();
    std::shared_ptr<BubbleView> first = BubbleView::create("orange");
    std::shared_ptr<BubbleView> second = BubbleView::create("green");
    int passes = 0;
};

TEST_F(DemoHand, ATapPassEndsWithTheViewsStep) {
    InstructionScreen::addDemoScreen(view, first, nullptr, counted());
    ASSERT_TRUE(InstructionScreen::hand());
    EXPECT_EQ(InstructionScreen::hand()->parent(), view);
    runner.advance(2300);
    EXPECT_EQ(passes, 0);
    runner.advance(200);
    EXPECT_EQ(passes, 1);
}

TEST_F(DemoHand, ARunningPassDoesNothingOnceItsViewIsGone) {
    InstructionScreen::addDemoScreen(view, first, nullptr, counted());
    runner.advance(1000);
    dropView();
    runner.advance(3000);
    EXPECT_EQ(passes, 0);
}

TEST_F(DemoHand, APendingStartDoesNothingOnceItsViewIsGone) {
    InstructionScreen::addDemoScreen(view, first, second, counted());
    runner.advance(500);
    EXPECT_FALSE(InstructionScreen::hand());
    dropView();
    runner.advance(4000);
    EXPECT_FALSE(InstructionScreen::hand());
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    EXPECT_EQ(passes, 0);
}

}  // namespace
}  // namespace zumora
