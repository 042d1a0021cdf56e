#include "MechanicFixture.h"

#include "support/LiveObjects.h"
#include "mechanics/SkipCounting.h"

namespace zumora::testing {
namespace {

class SkipCountingTest : public MechanicFixture<SkipCounting> {
protected:
    void TearDown() override {
        ProgressProxy::curMicroLevlName.clear();
        MechanicFixture::TearDown();
    }
    // A grid of 1..n, "Greater" than 10 (the plan's fixture), or a scatter of the values.
    void showGrid(int n = 16) {
        std::vector<std::string> values;
        for (int i = 1; i <= n; ++i) values.push_back(std::to_string(i));
        question = questionOf(SkipCounting::NAME, "Greater", values);
        question->answer = "10";
        question->ordering = "grid";
        show(question);
    }
    void showScatter(std::vector<std::string> values = {"3", "6", "7", "9", "10"}) {
        question = questionOf(SkipCounting::NAME, "Multiple", values);
        question->answer = "3";
        question->ordering = "normal";
        show(question);
    }

    std::shared_ptr<QuestionVO> question;
};

TEST_F(SkipCountingTest, AGridIsThereAtOnceRowByRowAndBobsAsAWhole) {
    showGrid();
    ASSERT_EQ(view->bubbles().size(), 16u);
    EXPECT_EQ(view->layout(), SkipCounting::Layout::Grid);
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const auto bubble = view->bubbles()[i];
        EXPECT_EQ(bubble->value(), std::to_string(i + 1));
        EXPECT_EQ(bubble->point.x, starHelper::getXPos(300 + 140.0 * double(i % 4)));
        EXPECT_EQ(bubble->point.y, starHelper::getYPos(170 + 140.0 * double(i / 4)));
        EXPECT_EQ(bubble->clipName(), BubbleView::colorArr[i % 6]);
        EXPECT_EQ(bubble->result, i + 1 > 10);
    }
    EXPECT_EQ(question->noOfCorrectAns, 6);
    EXPECT_EQ(view->rightCount(), 6);
    EXPECT_EQ(view->demoBubble(), view->bubbles()[10]);
    EXPECT_TRUE(InstructionScreen::loop);
    EXPECT_FALSE(AppConstants::instructionFlag);

    const double holderY = view->bubbleHolder()->y();
    runner.advance(700);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    EXPECT_GT(view->bubbleHolder()->y(), holderY);  // the whole holder on its way down
    for (const auto& bubble : view->bubbles()) EXPECT_EQ(bubble->y(), bubble->point.y);
    runner.advance(150);
    EXPECT_EQ(InstructionScreen::handArr.size(), 1u);
    EXPECT_TRUE(heard.empty());  // no answer time before the first right tap
}

// Bubble i of a scatter comes at 800 + 150 i ms (150 i ms in the "Prime" level), the hand
// 800 ms after the last; a grid takes no notice of the level.
TEST_F(SkipCountingTest, AScatterArrivesAfterTheWaitExceptInThePrimeLevel) {
    struct Case {
        const char* level;
        double first;
    };
    for (const Case& c : {Case{"Count by Threes", 800}, Case{"Prime", 0}}) {
        SCOPED_TRACE(c.level);
        ProgressProxy::curMicroLevlName = c.level;
        showScatter();
        EXPECT_EQ(view->layout(), SkipCounting::Layout::Scattered);
        runner.advance(c.first - 20);
        EXPECT_TRUE(view->bubbles().empty());
        runner.advance(40);
        EXPECT_EQ(view->bubbles().size(), 1u);
        runner.advance(150 * 3);
        EXPECT_EQ(view->bubbles().size(), 4u);
        EXPECT_FALSE(InstructionScreen::loop);
        runner.advance(150);
        ASSERT_EQ(view->bubbles().size(), 5u);  // the last at first + 600
        EXPECT_TRUE(InstructionScreen::loop);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(view->bubbles()[i]->point.x, starHelper::getXPos(view->slots()[i].posX));
            EXPECT_EQ(view->bubbles()[i]->point.y, starHelper::getYPos(view->slots()[i].posY));
        }
        runner.advance(760);
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        runner.advance(60);
        EXPECT_EQ(InstructionScreen::handArr.size(), 1u);
        InstructionScreen::loop = false;
        InstructionScreen::popBubble(false, false);
        takeAway();
    }
    ProgressProxy::curMicroLevlName = "Prime";
    showGrid();
    EXPECT_EQ(view->bubbles().size(), 16u);
}

// Wrong taps before the first right one are wrong answers, but the answer time starts only at
// that right tap, once: Continue after a pause sets the hand's flag again, and the next right
// tap clears it without starting the time afresh.
TEST_F(SkipCountingTest, TheAnswerTimeStartsOnceAtTheFirstRightTap) {
    showGrid();
    runner.advance(900);
    ASSERT_EQ(InstructionScreen::handArr.size(), 1u);
    tap(bubbleOf("2"));
    tap(bubbleOf("3"));
    EXPECT_EQ(types(), (std::vector<std::string>{"onWrongAns", "onWrongAns"}));
    EXPECT_TRUE(InstructionScreen::loop);
    EXPECT_FALSE(InstructionScreen::handArr.empty());
    tap(bubbleOf("12"));
    EXPECT_EQ(types(), (std::vector<std::string>{"onWrongAns", "onWrongAns", "startTimer", "onCorrectAns"}));
    EXPECT_FALSE(InstructionScreen::loop);
    EXPECT_TRUE(InstructionScreen::handArr.empty());

    InstructionScreen::loop = true;  // what Continue does
    tap(bubbleOf("13"));
    EXPECT_FALSE(InstructionScreen::loop);
    EXPECT_EQ(count(MechanicView::START_TIMER), 1);
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 2);
}

TEST_F(SkipCountingTest, RightPopsPayACoinAtHomeAndTheLastCompletes) {
    questionOf(SkipCounting::NAME, "Multiple", {});  // the level model, made before counting
    const double before = level()->totalQues;
    showScatter();
    EXPECT_EQ(level()->totalQues - before, 3);  // counted at layout
    runner.advance(1500);
    ASSERT_EQ(view->bubbles().size(), 5u);
    EXPECT_EQ(view->rightCount(), 3);  // 3, 6 and 9
    auto wrong = bubbleOf("7");
    tap(wrong);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
    runner.advance(50);
    EXPECT_GT(wrong->scaleX(), 1.05);
    for (const char* value : {"3", "6", "9"}) {
        SCOPED_TRACE(value);
        auto bubble = bubbleOf(value);
        ASSERT_TRUE(bubble);
        const auto home = bubble->point;
        tap(bubble);
        EXPECT_EQ(bubbleOf(value), nullptr);
        const Heard& pop = *std::ranges::find_if(heard.rbegin(), heard.rend(), [](const Heard& h) {
            return h.type == MechanicView::ON_CORRECT_ANS;
        });
        EXPECT_EQ(pop.payload.coins, 1);
        EXPECT_EQ(pop.payload.point.x, home.x);
        EXPECT_EQ(pop.payload.point.y, home.y);
        tap(bubble);  // popped: nothing
    }
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 3);
    EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
    EXPECT_EQ(heard.back().type, MechanicView::ON_COMPLETE_QUESTION);
    EXPECT_TRUE(view->bubbles().empty());
    EXPECT_EQ(view->numChildren(), 1);  // the holder alone: the panel went with the bubbles
    EXPECT_EQ(question->noOfCorrectAns, 0);
}

TEST_F(SkipCountingTest, CrowdedOrMovingScattersTakeTheirTables) {
    struct Case {
        std::string ordering;
        std::size_t n;
        bool moving;
        SkipCounting::Layout layout;
    };
    for (const Case& c : {Case{"grid", 24, false, SkipCounting::Layout::Grid},
                          Case{"normal", 7, false, SkipCounting::Layout::Scattered},
                          Case{"normal", 8, false, SkipCounting::Layout::Grid},
                          Case{"normal", 5, true, SkipCounting::Layout::Moving},
                          Case{"grid", 5, true, SkipCounting::Layout::Moving},
                          Case{"normal", 6, true, SkipCounting::Layout::Grid}}) {
        SCOPED_TRACE(c.ordering + " " + std::to_string(c.n) + (c.moving ? " moving" : ""));
        EXPECT_EQ(SkipCounting::layoutFor(c.ordering, c.n, c.moving), c.layout);
        EXPECT_GE(SkipCounting::slotsFor(c.layout, c.n).size(), c.n);
    }
    // 24 in the grid: six a row, starting further left.
    auto slots = SkipCounting::slotsFor(SkipCounting::Layout::Grid, 24);
    EXPECT_EQ(slots[0].posX, 180);
    EXPECT_EQ(slots[5].posX, 880);
    EXPECT_EQ(slots[6].posY, 310);
}

// A question taken away mid-placing, or with the hand about to start, leaves nothing running:
// no arrivals, no hand, no events, no timers or tweens.
TEST_F(SkipCountingTest, RemovedMidPlacingNothingIsLeftRunning) {
    questionOf(SkipCounting::NAME, "Multiple", {});  // the level model, made before counting
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid, hand pending" : "scatter, arrivals pending");
        const auto before = LiveObjects::now();
        if (grid) showGrid();
        else showScatter();
        runner.advance(grid ? 400 : 850);
        takeAway();
        view.reset();
        InstructionScreen::loop = false;
        runner.advance(3000);
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        EXPECT_TRUE(LiveObjects::backTo(before));
    }
}

// A child plays a packaged skip-counting level through the game screen by taps alone.
using SkipCountingPlayThrough = PackagedLevelPlay<SkipCounting>;

TEST_F(SkipCountingPlayThrough, APackagedLevelPlayedByTapsIsStored) {
    const int trials = startPackaged("Grade - 1/7.1.xml");
    ASSERT_GE(trials, 3);
    int pops = 0;
    for (int q = 0; q < trials; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        auto view = nextView();
        ASSERT_TRUE(view);
        const int before = pops;
        for (auto& bubble : view->bubbles())
            if (bubble->result) {
                tapNow(bubble);
                ++pops;
            }
        ASSERT_GT(pops, before);
        EXPECT_TRUE(view->bubbles().empty());
    }
    expectPlayedThrough(trials, pops);
}

}  // namespace
}  // namespace zumora::testing
