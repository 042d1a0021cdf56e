#include <fstream>
#include <sstream>

#include "src/mechanics/DragFixture.h"
#include "engine/anim/Juggler.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Quad.h"
#include "support/LiveObjects.h"
#include "support/ScreenClasses.h"
#include "mechanics/BubGuide.h"
#include "mechanics/GuideHelper.h"
#include "mechanics/LinePop.h"

namespace zumora::testing {
namespace {

// A line from 0 to 10 with ticks at 0, 4 and 10.
std::shared_ptr<QuestionVO> onTheLine(std::shared_ptr<QuestionVO> q, const std::string& fpos = "0,4,10") {
    q->leftEndPoint = "0";
    q->rightEndPoint = "10";
    q->guides = fpos;
    q->guideArr.clear();
    std::stringstream list(fpos);
    for (std::string entry; std::getline(list, entry, ',');) q->guideArr.push_back(entry);
    return q;
}

class LinePopTest : public DragFixture<LinePop> {
protected:
    explicit LinePopTest(int width = 1024, int height = 768) : DragFixture(width, height) {}

    void showLine(const std::vector<std::string>& values, const std::string& fpos = "0,4,10") {
        show(onTheLine(question(values), fpos));
    }
    // A drop on the bubble's own place on the line (design y 650).
    void dropOnItsPlace(const std::shared_ptr<BubbleView>& bubble) {
        auto zone = view->dropZone(LinePop::valueOf(*bubble));
        ASSERT_TRUE(zone);
        dragTo(bubble, zone->x + zone->width / 2, starHelper::getYPos(650));
    }
    std::shared_ptr<Guide> labelAt(double x, const std::string& text) const {
        for (auto& label : GuideHelper::guideArray)
            if (label->x() == x && label->value == text) return label;
        return nullptr;
    }
};

// The geometry of every aspect class: where the "4" stands, which drops count, and that a drop
// with the bubble no lower than design y 540 is no answer at all.
struct LineClass {
    const char* label;   // the screen class
    double placeOfFour;  // display x of the value 4, the class's shift included
    const testsupport::AspectClass& screen() const { return testsupport::aspectClassOf(label); }
};

class LinePopGeometry : public LinePopTest, public ::testing::WithParamInterface<LineClass> {
protected:
    LinePopGeometry() : LinePopTest(GetParam().screen().width, GetParam().screen().height) {}
    void SetUp() override {
        LinePopTest::SetUp();
        AppConstants::aspectRatio = GetParam().label;
    }
    // Carries the bubble so that the right edge of its bounds ends `gap` left of x (y design 650),
    // and returns the gap that was there when it was let go.
    double dropLeftOf(const std::shared_ptr<BubbleView>& bubble, double x, double gap) {
        const double y = starHelper::getYPos(650);
        press(bubble);
        moveTo(x - 200, y);
        const double reach = bubble->getBounds(nullptr).right() - at(bubble).x;
        moveTo(x - gap - reach, y);
        const double left = x - bubble->getBounds(nullptr).right();
        lift(x - gap - reach, y);
        return left;
    }
};

TEST_P(LinePopGeometry, TheFourHasItsPlaceAndItsNarrowZone) {
    showLine({"4"});
    runner.advance(800);
    auto four = bubbleOf("4");
    ASSERT_TRUE(four);
    const auto home = four->point;

    // The tick label of 4, and the zone 7 design points wide around it from y 570 to 730.
    ASSERT_TRUE(labelAt(GetParam().placeOfFour, "4"));
    EXPECT_DOUBLE_EQ(labelAt(GetParam().placeOfFour, "4")->y(), starHelper::getYPos(610));
    auto zone = view->dropZone(4);
    ASSERT_TRUE(zone);
    EXPECT_DOUBLE_EQ(zone->x + zone->width / 2, GetParam().placeOfFour);
    EXPECT_DOUBLE_EQ(zone->width, starHelper::getHDXPos(7));
    EXPECT_DOUBLE_EQ(zone->y, starHelper::getYPos(570));
    EXPECT_DOUBLE_EQ(zone->bottom(), starHelper::getYPos(730));

    // Let go high over its place: back home, nothing judged.
    dragTo(four, zone->x, starHelper::getYPos(540));
    runner.advance(400);
    EXPECT_EQ(heard.size(), 1u);  // the answer time alone
    EXPECT_DOUBLE_EQ(four->x(), home.x);
    EXPECT_NEAR(four->y(), home.y, starHelper::getYPos(20));  // bobbing again

    // Just short of the zone: wrong, and home again.
    EXPECT_GT(dropLeftOf(four, zone->x, 2), 0.5);
    ASSERT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
    runner.advance(400);
    EXPECT_DOUBLE_EQ(four->x(), home.x);

    // Just touching it: right, paid from where the finger let go.
    EXPECT_LT(dropLeftOf(four, zone->x, -2), -0.5);
    ASSERT_EQ(count(MechanicView::ON_CORRECT_ANS), 1);
    const Heard& pop = heard.back();
    EXPECT_EQ(pop.payload.coins, 1);
    EXPECT_NEAR(pop.payload.point.y, starHelper::getYPos(650), 0.01);
    EXPECT_TRUE(view->bubbles().empty());
    EXPECT_EQ(asked->noOfCorrectAns, 0);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, LinePopGeometry,
                         ::testing::Values(LineClass{"4X3", 410}, LineClass{"16X9", 465}, LineClass{"3X2", 385},
                                           LineClass{"4X3HD", 840}),
                         [](const ::testing::TestParamInfo<LineClass>& info) { return std::string(info.param.label); });

TEST_F(LinePopTest, BubblesArriveFromTheirLiftedSlotsAndTheAnswerTimeStartsWithTheLast) {
    showLine({"4", "2+2", "7"});
    EXPECT_EQ(level()->totalQues, 3);
    EXPECT_EQ(asked->noOfCorrectAns, 3);
    runner.advance(640);
    EXPECT_TRUE(view->bubbles().empty());
    runner.advance(40);
    EXPECT_EQ(view->bubbles().size(), 1u);
    runner.advance(300);
    ASSERT_EQ(view->bubbles().size(), 3u);
    ASSERT_EQ(count(MechanicView::START_TIMER), 1);
    EXPECT_NEAR(heard[0].ms, 950, 17);
    for (std::size_t i = 0; i < 3; ++i) {
        auto bubble = view->bubbles()[i];
        EXPECT_EQ(bubble->point.x, starHelper::getXPos(view->slots()[i].posX));
        EXPECT_EQ(bubble->point.y, starHelper::getYPos(view->slots()[i].posY - 200));
        EXPECT_EQ(bubble->bubbleClip->scaleX(), 0.9);
    }
    EXPECT_FALSE(InstructionScreen::loop);
    ASSERT_TRUE(view->numberLine());
    EXPECT_EQ(view->numberLine()->x(), 512);
    EXPECT_EQ(view->numberLine()->y(), 620);
}

// Which drops pin a label, and where: a text the line already shows there adds nothing, another
// text of the same value stands 75 above, an end repeated among the ticks stands above its tick,
// a mixed number keeps its mixed text, and near values are pushed apart and tied to the line.
TEST_F(LinePopTest, RightDropsPinTheirLabels) {
    showLine({"4", "2+2", "?1,1,2?"});
    runner.advance(1000);
    ASSERT_EQ(GuideHelper::guideArray.size(), 5u);  // ticks 0, 4, 10, then the two ends
    EXPECT_EQ(GuideHelper::guideArray[3]->value, "0");
    EXPECT_DOUBLE_EQ(GuideHelper::guideArray[3]->x(), 50);
    EXPECT_DOUBLE_EQ(GuideHelper::guideArray[3]->y(), 610 - 75);
    EXPECT_DOUBLE_EQ(GuideHelper::guideArray[4]->y(), 610 - 75);

    dropOnItsPlace(bubbleOf("4"));
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 1);
    EXPECT_EQ(GuideHelper::guideArray.size(), 5u);

    dropOnItsPlace(bubbleOf("2+2"));
    ASSERT_EQ(GuideHelper::guideArray.size(), 6u);
    auto sum = GuideHelper::guideArray.back();
    EXPECT_EQ(sum->value, "2+2");
    EXPECT_DOUBLE_EQ(sum->x(), 410);
    EXPECT_DOUBLE_EQ(sum->y(), 610 - 75);
    EXPECT_EQ(sum->parent(), view);

    dropOnItsPlace(bubbleOf("?1,1,2?"));
    ASSERT_EQ(GuideHelper::guideArray.size(), 7u);
    EXPECT_EQ(GuideHelper::guideArray.back()->value, "?1,1,2?");
    EXPECT_DOUBLE_EQ(GuideHelper::guideArray.back()->x(), 50 + 1.5 * 90);
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 3);
}

TEST_F(LinePopTest, NearLabelsArePushedUpAndTiedToTheLineAndEqualTextsPinOnce) {
    showLine({"4", "4.1", "3", "3"}, "");
    runner.advance(1300);
    for (const char* value : {"4", "4.1", "3"}) dropOnItsPlace(bubbleOf(value));
    dropOnItsPlace(bubbleOf("3"));
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 4);
    ASSERT_EQ(GuideHelper::guideArray.size(), 2u + 3u);  // the two ends, then 4, 4.1 and one 3
    auto four = labelAt(410, "4"), near = labelAt(419, "4.1");
    ASSERT_TRUE(four && near);
    EXPECT_DOUBLE_EQ(four->y(), 610);
    EXPECT_LT(near->y(), 610 - 20);  // clear of the 4's head, then back down by 50
    std::shared_ptr<engine::display::Quad> bar;
    for (int i = 0; i < view->numChildren(); ++i)
        if (auto quad = std::dynamic_pointer_cast<engine::display::Quad>(view->getChildAt(i));
            quad && !std::dynamic_pointer_cast<engine::display::Image>(quad))
            bar = quad;
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->x(), 419);
    EXPECT_DOUBLE_EQ(bar->y(), near->y() + 23.5);
    EXPECT_DOUBLE_EQ(bar->height(), 610 - near->y());
    EXPECT_DOUBLE_EQ(bar->alpha(), 0.2);
}

TEST_F(LinePopTest, TheQuestionCompletesOneSecondAfterTheLastRightDrop) {
    showLine({"2+2"});
    runner.advance(800);
    dropOnItsPlace(bubbleOf("2+2"));
    ASSERT_EQ(count(MechanicView::ON_CORRECT_ANS), 1);
    const double dropped = heard.back().ms;
    runner.advance(970);
    EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 0);
    auto label = labelAt(410, "2+2");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parent(), view);  // the pinned label stays to be seen meanwhile
    runner.advance(60);
    ASSERT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
    EXPECT_NEAR(heard.back().ms - dropped, 1000, 17);
    EXPECT_TRUE(GuideHelper::guideArray.empty());
    runner.advance(3000);
    EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
}

TEST_F(LinePopTest, TheRingStandsOnTheLineOnlyWhileTheBubbleIsLowEnough) {
    showLine({"4"});
    runner.advance(800);
    auto four = bubbleOf("4");
    press(four);
    moveTo(300, 500);
    EXPECT_FALSE(view->marker() && view->marker()->parent());
    moveTo(300, 600);
    ASSERT_TRUE(view->marker());
    EXPECT_EQ(view->marker()->parent(), runner.stage());
    EXPECT_EQ(runner.stage()->getChildIndex(view->marker().get()), runner.stage()->numChildren() - 1);
    EXPECT_DOUBLE_EQ(view->marker()->x(), 300);
    EXPECT_DOUBLE_EQ(view->marker()->y(), 610);
    moveTo(300, 540);
    EXPECT_FALSE(view->marker()->parent());
    moveTo(250, 650);
    EXPECT_TRUE(view->marker()->parent());
    lift(250, 650);
    EXPECT_FALSE(view->marker()->parent());
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
}

// The hand on the mechanic's first question: 1000 ms after the last bubble, carried to the
// bubble's place; the first touch on any bubble stops it, starts the answer time (once) and
// holds every other animation until the finger lifts.
TEST_F(LinePopTest, TheHandRunsUntilTheFirstTouchWhichHoldsEverythingElse) {
    AppConstants::instructionFlag = true;
    showLine({"4", "2+2"});
    runner.advance(820);
    EXPECT_TRUE(InstructionScreen::loop);
    EXPECT_FALSE(AppConstants::instructionFlag);
    EXPECT_EQ(count(MechanicView::START_TIMER), 0);
    EXPECT_EQ(view->demoBubble(), bubbleOf("4"));
    runner.advance(1450);  // the hand comes 500 ms after its start at 1800
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    runner.advance(100);
    ASSERT_EQ(InstructionScreen::handArr.size(), 1u);
    runner.advance(1500);  // the "4" is on its way to 410
    auto four = bubbleOf("4");
    EXPECT_NE(four->x(), four->point.x);

    auto probe = std::make_shared<engine::display::Quad>(1, 1);
    engine::anim::Juggler::main().tween(probe, 20)->animate(engine::anim::Property::X, 1000);
    runner.advance(100);
    press(bubbleOf("2+2"));
    EXPECT_FALSE(InstructionScreen::loop);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    EXPECT_EQ(count(MechanicView::START_TIMER), 1);
    EXPECT_DOUBLE_EQ(four->x(), four->point.x);  // back home at once
    const double held = probe->x();
    moveTo(500, 300);
    runner.advance(500);
    moveTo(520, 310);
    EXPECT_DOUBLE_EQ(probe->x(), held);
    lift(520, 310);
    runner.advance(100);
    EXPECT_GT(probe->x(), held);
    EXPECT_EQ(heard.size(), 1u);

    // Continue sets the flag again: the next touch takes the same branch but the answer time
    // has already begun.
    InstructionScreen::loop = true;
    press(four);
    lift(at(four).x, at(four).y);
    EXPECT_EQ(count(MechanicView::START_TIMER), 1);
    runner.advance(5000);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
}

TEST_F(LinePopTest, NoHandWithoutTheDemoConditions) {
    for (const DemoConditions& c : noDemoConditions()) {
        SCOPED_TRACE(c.name);
        heard.clear();
        setDemoConditions(c);
        showLine({"4"});
        runner.advance(3000);
        EXPECT_FALSE(InstructionScreen::loop);
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        EXPECT_EQ(count(MechanicView::START_TIMER), 1);
        view->remove();
        view->removeFromParent(true);
    }
}

// A line whose ends do not read places nothing: no tick at a made-up place, and every drop on
// the line is wrong (the third wrong answer then skips the question).
TEST_F(LinePopTest, ALineWithoutEndsJudgesEveryDropWrong) {
    auto q = onTheLine(question({"4"}));
    q->rightEndPoint = "";
    show(q);
    runner.advance(800);
    ASSERT_EQ(GuideHelper::guideArray.size(), 2u);  // the two ends; the right one has no text
    EXPECT_EQ(GuideHelper::guideArray[0]->value, "0");
    EXPECT_FALSE(GuideHelper::guideArray[1]->value);
    EXPECT_FALSE(view->dropZone(4));
    dragTo(bubbleOf("4"), 50, 650);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 0);
}

// Taken away at any moment (a skip, a restart, an exit), the question leaves nothing running
// and nothing behind: mid-arrival, while the hand holds the animations, and in its last second.
TEST_F(LinePopTest, RemovedAtAnyMomentNothingMoreHappens) {
    struct Case {
        const char* name;
        bool hand;
        bool lastDrop;
        double after;
    };
    for (const Case& c : {Case{"mid-arrival", false, false, 700}, Case{"hand waiting", true, false, 1900},
                          Case{"hand carrying", true, false, 3000}, Case{"last second", false, true, 900}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        AppConstants::instructionFlag = c.hand;
        const auto before = LiveObjects::now();
        showLine({"4", "2+2"});
        runner.advance(c.after);
        if (c.lastDrop) {
            dropOnItsPlace(bubbleOf("4"));
            dropOnItsPlace(bubbleOf("2+2"));
            runner.advance(300);
        }
        const std::size_t events = heard.size();
        view->remove();
        view->remove();
        view->removeFromParent(true);
        view.reset();
        expectNothingLeft(before, events);
    }
}

// A child plays the packaged first number-line level of grade 1 through the game screen,
// dragging each bubble onto its place, and the play is stored.
using LinePopPlayThrough = PackagedLevel<LinePop>;

TEST_F(LinePopPlayThrough, APackagedLevelPlayedByDragsIsStored) {
    const int trials = startPackaged("Grade - 1/8.1.xml");
    ASSERT_GE(trials, 5);
    int pops = 0;
    for (int q = 0; q < trials; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        auto line = nextView();
        ASSERT_TRUE(line);
        ASSERT_FALSE(line->bubbles().empty());
        for (auto& bubble : line->bubbles()) {
            auto zone = line->dropZone(LinePop::valueOf(*bubble));
            ASSERT_TRUE(zone);
            const auto from = bubble->parent()->localToGlobal({bubble->x(), bubble->y()});
            runner.drag(from.x, from.y, zone->x + zone->width / 2, starHelper::getYPos(650), 6);
            runner.advance(100);
            ++pops;
        }
        EXPECT_TRUE(line->bubbles().empty());
    }
    runner.advance(1000);
    expectPlayedThrough(trials, pops);
}

}  // namespace
}  // namespace zumora::testing
