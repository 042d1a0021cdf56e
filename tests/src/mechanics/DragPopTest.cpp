#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "src/mechanics/DragFixture.h"
#include "engine/anim/Juggler.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Quad.h"
#include "support/LiveObjects.h"
#include "mechanics/DragPop.h"

namespace zumora::testing {
namespace {

const std::vector<std::string> PAIRS = {"0.1x0.1", "0.01", "3", "1+2", "5", "5", "2/4", "0.5"};

class DragPopTest : public DragFixture<DragPop> {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        previous = engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(11));
    }
    void TearDown() override {
        DragFixture::TearDown();
        engine::core::RandomSource::install(previous);
    }
    // The bubbles by placing index, once all are placed.
    std::shared_ptr<BubbleView> nth(std::size_t i) const { return view->bubbles().at(i); }
    // Puts a bubble still at a stage point (its bob ended, so it stays there).
    void standAt(const std::shared_ptr<BubbleView>& bubble, double x, double y) {
        bubble->killTwn();
        bubble->setX(x);
        bubble->setY(y);
    }
    std::shared_ptr<engine::core::RandomSource> previous;
};

TEST_F(DragPopTest, TheLayoutScattersTheBubblesApartInTheirBox) {
    show(question(PAIRS));
    EXPECT_EQ(level()->totalQues, 4);
    EXPECT_EQ(asked->noOfCorrectAns, 8);
    runner.advance(1000);
    EXPECT_EQ(view->bubbles().size(), 7u);
    EXPECT_EQ(count(MechanicView::START_TIMER), 0);
    runner.advance(100);
    ASSERT_EQ(view->bubbles().size(), 8u);
    ASSERT_EQ(count(MechanicView::START_TIMER), 1);
    EXPECT_NEAR(heard[0].ms, 1050, 17);
    for (std::size_t i = 0; i < 8; ++i) {
        auto home = nth(i)->point;
        EXPECT_GE(home.x, 121);
        EXPECT_LE(home.x, 970);
        EXPECT_GE(home.y, 301);
        EXPECT_LE(home.y, 700);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(home.x - nth(j)->point.x, home.y - nth(j)->point.y), 150);
    }
}

// Dropped on an equal bubble both pop for one coin; on another value the dragged one goes home
// as a wrong answer and the other stays; on empty space it goes home with no answer at all.
TEST_F(DragPopTest, EqualPairsPopAndOthersSendTheBubbleHome) {
    show(question(PAIRS));
    runner.advance(1200);
    struct Case {
        const char* name;
        std::size_t dragged, onto;
        bool equal;
    };
    for (const Case& c : {Case{"different values", 2, 4, false}, Case{"product and decimal", 0, 1, true},
                          Case{"sum and number", 3, 2, true}, Case{"fraction and decimal", 6, 7, true}}) {
        SCOPED_TRACE(c.name);
        auto bubble = bubbleOf(PAIRS[c.dragged]);
        auto partner = bubbleOf(PAIRS[c.onto]);
        ASSERT_TRUE(bubble && partner);
        const auto home = bubble->point;
        const auto partnerAt = at(partner);
        const int right = count(MechanicView::ON_CORRECT_ANS), wrong = count(MechanicView::ON_WRONG_ANS);
        const int needed = asked->noOfCorrectAns;
        dragTo(bubble, partnerAt.x, partnerAt.y);
        if (c.equal) {
            ASSERT_EQ(count(MechanicView::ON_CORRECT_ANS), right + 1);
            EXPECT_EQ(heard.back().payload.coins, 1);
            EXPECT_NEAR(heard.back().payload.point.x, partnerAt.x, 0.01);
            EXPECT_FALSE(bubble->parent());
            EXPECT_FALSE(partner->parent());
            EXPECT_EQ(asked->noOfCorrectAns, needed - 2);
        } else {
            ASSERT_EQ(count(MechanicView::ON_WRONG_ANS), wrong + 1);
            EXPECT_TRUE(partner->parent());
            EXPECT_NEAR(partner->x(), partnerAt.x, 0.01);
            runner.advance(350);
            EXPECT_DOUBLE_EQ(bubble->x(), home.x);
            EXPECT_EQ(asked->noOfCorrectAns, needed);
        }
    }
    auto five = bubbleOf("5");
    const auto home = five->point;
    const std::size_t events = heard.size();
    dragTo(five, starHelper::getXPos(60), starHelper::getYPos(250));
    EXPECT_EQ(heard.size(), events);
    runner.advance(350);
    EXPECT_DOUBLE_EQ(five->x(), home.x);
    EXPECT_NEAR(five->y(), home.y, starHelper::getYPos(20));  // bobbing again
}

TEST_F(DragPopTest, OnlyTheFirstBubbleUnderTheDropIsJudged) {
    show(question(PAIRS));
    runner.advance(1200);
    auto three = bubbleOf("3"), tiny = bubbleOf("0.01"), sum = bubbleOf("1+2");
    standAt(tiny, 500, 500);
    standAt(sum, 515, 515);
    press(three);
    moveTo(505, 505);
    EXPECT_EQ(view->detectCollison(), tiny);  // placed before the "1+2"
    lift(505, 505);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
    EXPECT_TRUE(sum->parent());
    runner.advance(350);
    standAt(tiny, 200, 200);
    dragTo(three, 520, 520);
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 1);
    EXPECT_FALSE(sum->parent());
    EXPECT_TRUE(tiny->parent());
}

TEST_F(DragPopTest, TheLastPairCompletesTheQuestionAndTakesTheViewAway) {
    show(question(PAIRS));
    runner.advance(1200);
    const auto placed = view->bubbles();
    for (auto [a, b] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{4, 5}, std::pair{6, 7}})
        dragTo(placed[a], at(placed[b]).x, at(placed[b]).y);
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 4);
    ASSERT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
    EXPECT_EQ(heard.back().type, MechanicView::ON_COMPLETE_QUESTION);
    EXPECT_EQ(heard[heard.size() - 2].type, MechanicView::ON_CORRECT_ANS);
    EXPECT_FALSE(view->parent());
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(asked->noOfCorrectAns, 0);
}

// The hand on the mechanic's first question carries the first bubble onto its twin; with no
// twin there is no hand, and the answer time waits for the first touch either way.
TEST_F(DragPopTest, TheHandNeedsATwinAndTheFirstTouchEndsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> values;
        double touchAt;
        bool handSeen;
    };
    for (const Case& c : {Case{"no twin", {"7", "5", "5", "2/4", "0.5", "3"}, 4000, false},
                          Case{"touched while waiting", PAIRS, 2500, false},
                          Case{"touched while it shows", PAIRS, 3500, true}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        AppConstants::instructionFlag = true;
        show(question(c.values));
        runner.advance(c.touchAt);
        EXPECT_TRUE(InstructionScreen::loop);
        EXPECT_EQ(count(MechanicView::START_TIMER), 0);
        EXPECT_EQ(!InstructionScreen::handArr.empty(), c.handSeen);
        if (c.values == PAIRS) {
            EXPECT_EQ(view->demoFirst(), nth(0));
            EXPECT_EQ(view->demoSecond(), nth(1));
        } else {
            EXPECT_FALSE(view->demoSecond());
        }
        auto touched = nth(2);
        press(touched);
        EXPECT_FALSE(InstructionScreen::loop);
        EXPECT_EQ(count(MechanicView::START_TIMER), 1);
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        EXPECT_DOUBLE_EQ(nth(0)->x(), nth(0)->point.x);  // the carried bubble is home again
        EXPECT_EQ(view->getChildAt(view->numChildren() - 1), touched);  // on top while dragged
        lift(at(touched).x, at(touched).y);
        runner.advance(5000);
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        EXPECT_EQ(count(MechanicView::START_TIMER), 1);
        view->remove();
        view->removeFromParent(true);
    }
}

// Let go on empty space, a bubble flies home; another taken meanwhile follows the finger, and
// the flying one caught again stops flying and follows it too.
TEST_F(DragPopTest, ABubbleTakenWhileAnotherFliesHomeFollowsTheFinger) {
    show(question(PAIRS));
    runner.advance(1200);
    auto first = nth(0), second = nth(2);
    dragTo(first, starHelper::getXPos(60), starHelper::getYPos(250));
    runner.advance(100);
    press(second);
    moveTo(300, 200);
    runner.advance(400);  // past the first's flight
    moveTo(320, 210);
    EXPECT_EQ(view->draggedBubble(), second);
    EXPECT_DOUBLE_EQ(second->x(), 320);
    EXPECT_DOUBLE_EQ(second->y(), 210);
    lift(320, 210);

    dragTo(first, starHelper::getXPos(60), starHelper::getYPos(250));
    runner.advance(100);
    press(first);
    moveTo(400, 220);
    runner.advance(400);
    EXPECT_DOUBLE_EQ(first->x(), 400);
    EXPECT_DOUBLE_EQ(first->y(), 220);
    lift(400, 220);
    EXPECT_EQ(heard.size(), 1u);  // the answer time alone
}

// Taken away at any moment (a skip, a restart, an exit), the question leaves nothing running
// and nothing behind: mid-arrival, while the hand waits, mid-flight, and with a finger down
// while the hand's end holds every animation.
TEST_F(DragPopTest, RemovedAtAnyMomentNothingMoreHappens) {
    enum class Then { Nothing, WrongDrop, Press };
    struct Case {
        const char* name;
        bool hand;
        double after;
        Then then;
    };
    for (const Case& c : {Case{"mid-arrival", false, 400, Then::Nothing},
                          Case{"hand waiting", true, 2500, Then::Nothing},
                          Case{"mid-flight", false, 1200, Then::WrongDrop},
                          Case{"finger down", true, 3500, Then::Press}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        AppConstants::instructionFlag = c.hand;
        const auto before = LiveObjects::now();
        show(question(PAIRS));
        runner.advance(c.after);
        if (c.then == Then::WrongDrop) {
            auto five = bubbleOf("5");
            dragTo(bubbleOf("3"), at(five).x, at(five).y);
            runner.advance(100);
        } else if (c.then == Then::Press) {
            press(nth(3));
        }
        const std::size_t events = heard.size();
        view->remove();
        view->remove();
        view->removeFromParent(true);
        view.reset();
        if (c.then == Then::Press) lift(10, 10);
        expectNothingLeft(before, events);
    }
}

// A child plays the packaged first drag-pair level of grade 1 through the game screen,
// dragging each bubble onto its twin, and the play is stored.
using DragPopPlayThrough = PackagedLevel<DragPop>;

TEST_F(DragPopPlayThrough, APackagedLevelPlayedByDragsIsStored) {
    const int trials = startPackaged("Grade - 1/9.1.xml");
    ASSERT_GE(trials, 5);
    int pairs = 0;
    for (int q = 0; q < trials; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        auto view = nextView();
        ASSERT_TRUE(view);
        ASSERT_EQ(view->bubbles().size() % 2, 0u);
        for (int drags = 0; drags < 24 && !view->bubbles().empty(); ++drags) {
            auto bubbles = view->bubbles();
            auto first = bubbles.front();
            auto twin = std::find_if(bubbles.begin() + 1, bubbles.end(), [&](const auto& b) {
                return std::fabs(DragPop::valueOf(*b) - DragPop::valueOf(*first)) < 1e-6;
            });
            ASSERT_NE(twin, bubbles.end()) << "no twin for " << first->value().value_or("");
            const auto from = first->parent()->localToGlobal({first->x(), first->y()});
            const auto to = (*twin)->parent()->localToGlobal({(*twin)->x(), (*twin)->y()});
            runner.drag(from.x, from.y, to.x, to.y, 6);
            runner.advance(100);
            ++pairs;
        }
        EXPECT_TRUE(view->bubbles().empty());
    }
    expectPlayedThrough(trials, pairs);
}

}  // namespace
}  // namespace zumora::testing
