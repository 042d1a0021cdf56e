/*
 * Checks arrival timing, scoring, slot choice, the hand and removal of Mcq by tapping its view on
 * a headless runner. Each fixture test builds a question, puts its view on the stage and reads the
 * answer events back from heard, timed from show(). Bubbles come 150 ms apart and taps count one
 * step after the last, so n bubbles need about n x 150 ms on the clock before a tap has effect:
 * 600 ms for four. The last test instead plays a packaged level through the game screen with
 * scripted taps.
 */
#include "MechanicFixture.h"

#include "engine/app/Script.h"
#include "mechanics/Mcq.h"

namespace zumora::testing {
namespace {

// The hand is off by default, because SetUp clears instructionFlag; a test that wants it sets the
// flag before show().
class McqTest : public MechanicFixture<Mcq> {
protected:
    // With the default number "2,3", Addition makes every "5" a right bubble. The number and eval
    // must be in the question before the base show() creates the view from it.
    void show(const std::string& mode, std::vector<std::string> values, const std::string& number = "2,3",
              const std::string& eval = "") {
        question = questionOf(Mcq::NAME, mode, values);
        question->number = number;
        question->eval = eval;
        // Qualified because this class's show() hides the base one of the same name.
        MechanicFixture::show(question);
    }

    // The same object the view holds, so the tests can read noOfCorrectAns from it after the
    // bubbles arrive.
    std::shared_ptr<QuestionVO> question;
};

TEST_F(McqTest, BubblesArriveOneStepApartAndTapsCountOnlyAStepAfterTheLast) {
    show("Addition", {"5", "4", "6", "7"});
    EXPECT_TRUE(view->bubbles().empty());
    runner.frame();
    EXPECT_EQ(view->bubbles().size(), 1u);  // bubble 0 comes at the first clock step
    // Bubbles 1 and 2 are due at 150 and 300 ms; bubble 3, due at 450, is still to come.
    runner.advance(300);
    EXPECT_EQ(view->bubbles().size(), 3u);
    EXPECT_EQ(count(MechanicView::START_TIMER), 0);
    runner.advance(170);
    ASSERT_EQ(view->bubbles().size(), 4u);
    ASSERT_EQ(count(MechanicView::START_TIMER), 1);
    EXPECT_NEAR(heard[0].ms, 450, 17);
    tap(bubbleOf("5"));  // ~490 ms: listeners come at 600
    // The early tap is dropped, not queued: START_TIMER stays the one event heard.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(view->bubbles().size(), 4u);
    runner.advance(150);
    tap(bubbleOf("5"));
    EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 1);
    EXPECT_EQ(count(MechanicView::START_TIMER), 1);
}

// Right pops share the coins (halves go up); the last one removes everything and completes.
TEST_F(McqTest, RightPopsPayTheirShareAndTheLastCompletesTheQuestion) {
    struct Case {
        const char* name;
        std::vector<std::string> values;
        int right;
        double coins;
    };
    // The expected coins fit one coin divided by the right bubbles: 1/1 is 1, 1/2 rounds up to 1,
    // 1/3 rounds down to 0.
    for (const Case& c : {Case{"one right", {"5", "4", "6"}, 1, 1}, Case{"two right", {"5", "5", "6"}, 2, 1},
                          Case{"three right", {"5", "5", "5", "6"}, 3, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture and count() goes through all of heard, so events of the case
        // before must go.
        heard.clear();
        // The level is registered by the first show(), so there is none yet in the first case.
        // Later cases add to the same total, hence the difference.
        const double before = level() ? level()->totalQues : 0;
        show("Addition", c.values);
        runner.advance(700);
        EXPECT_EQ(level()->totalQues - before, c.right);
        EXPECT_EQ(question->noOfCorrectAns, c.right);
        for (int i = 0; i < c.right; ++i) {
            // Finds the first "5" still listed, so with equal values each pass relies on the
            // popped bubble having left the view's list.
            auto bubble = bubbleOf("5");
            ASSERT_TRUE(bubble);
            const auto home = bubble->point;
            tap(bubble);
            ASSERT_EQ(count(MechanicView::ON_CORRECT_ANS), i + 1);
            EXPECT_EQ(heard.back().type, i + 1 == c.right ? MechanicView::ON_COMPLETE_QUESTION
                                                          : MechanicView::ON_CORRECT_ANS);
            // The last right tap sends ON_CORRECT_ANS and then ON_COMPLETE_QUESTION, so its pop is
            // second from the end; for earlier taps it is the last entry.
            const Heard& pop = heard[heard.size() - (i + 1 == c.right ? 2 : 1)];
            EXPECT_EQ(pop.payload.coins, c.coins);
            EXPECT_EQ(pop.payload.point.x, home.x);
            EXPECT_EQ(pop.payload.point.y, home.y);
        }
        EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
        EXPECT_TRUE(view->bubbles().empty());
        EXPECT_EQ(view->numChildren(), 1);  // the holder alone: the panel went with the bubbles
        EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 0);
        // The next show() only replaces the pointer; without this the old view would stay on the
        // stage.
        takeAway();
    }
}

TEST_F(McqTest, AWrongTapWobblesTheBubbleAndCanBeRepeated) {
    show("Addition", {"5", "4"});
    runner.advance(400);
    auto wrong = bubbleOf("4");
    tap(wrong);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
    runner.advance(50);
    EXPECT_GT(wrong->scaleX(), 1.05);  // on its way to 1.2
    runner.advance(300);
    EXPECT_DOUBLE_EQ(wrong->scaleX(), 1);
    tap(wrong);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 2);
    EXPECT_EQ(view->bubbles().size(), 2u);
    // This is the number of right bubbles the question needs, so wrong taps leave it at 1.
    EXPECT_EQ(question->noOfCorrectAns, 1);
}

// The slots each mode takes, from the layout tables, and the fall-backs for crowded questions.
TEST_F(McqTest, EachModeTakesItsSlots) {
    auto xs = [](const std::vector<Random::Slot>& slots) {
        std::vector<double> out;
        for (auto& s : slots) out.push_back(s.posX);
        return out;
    };
    // Slots stand 200 apart. Two, three or four are centred near 510, but a single bubble takes
    // the first place of the four-slot row. The last argument marks a comparison, which gets the
    // three-slot row even for two bubbles.
    EXPECT_EQ(xs(Mcq::slotsFor(Mcq::Layout::Row, 1, false)), (std::vector<double>{210}));
    EXPECT_EQ(xs(Mcq::slotsFor(Mcq::Layout::Row, 2, false)), (std::vector<double>{410, 610}));
    EXPECT_EQ(xs(Mcq::slotsFor(Mcq::Layout::Row, 3, false)), (std::vector<double>{305, 505, 705}));
    EXPECT_EQ(xs(Mcq::slotsFor(Mcq::Layout::Row, 4, false)), (std::vector<double>{210, 410, 610, 810}));
    EXPECT_EQ(xs(Mcq::slotsFor(Mcq::Layout::Row, 2, true)), (std::vector<double>{305, 505, 705}));
    for (auto& s : Mcq::slotsFor(Mcq::Layout::Row, 4, false)) EXPECT_EQ(s.posY, 640);

    struct Case {
        const char* mode;
        std::size_t n;
        bool moving;
        Mcq::Layout layout;
    };
    // The fall-back depends on mode and count: Addition leaves the row by 6 bubbles and Compare by
    // 4, while Greater is scattered at 7 and on the grid at 8. A crowded moving question goes to
    // the grid too.
    for (const Case& c : {Case{"Addition", 4, false, Mcq::Layout::Row}, Case{"Compare", 3, false, Mcq::Layout::Row},
                          Case{"PlaceValueExpanded", 4, false, Mcq::Layout::Scattered},
                          Case{"Greater", 7, false, Mcq::Layout::Scattered},
                          Case{"Addition", 3, true, Mcq::Layout::Moving},
                          // crowded questions: every bubble still gets a slot
                          Case{"Addition", 6, false, Mcq::Layout::Scattered},
                          Case{"Compare", 4, false, Mcq::Layout::Scattered},
                          Case{"Addition", 9, false, Mcq::Layout::Grid}, Case{"Greater", 8, false, Mcq::Layout::Grid},
                          Case{"Greater", 6, true, Mcq::Layout::Grid}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.n));
        EXPECT_EQ(Mcq::layoutFor(c.mode, c.n, c.moving), c.layout);
        // A lower bound, since a layout may offer more slots than there are bubbles.
        EXPECT_GE(Mcq::slotsFor(c.layout, c.n, std::string(c.mode) == "Compare").size(),
                  c.layout == Mcq::Layout::Row && std::string(c.mode) == "Compare" ? 3 : c.n);
    }
}

TEST_F(McqTest, ACompareQuestionKeepsItsOrderOnTheCentredRow) {
    show("Compare", {">", "<", "="}, "", "<");
    runner.advance(400);
    ASSERT_EQ(view->bubbles().size(), 3u);
    const std::vector<std::string> order = {">", "<", "="};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(question->bubbles[i]->value(), order[i]);
        // The slots are in layout units, 305, 505 and 705; starHelper turns them into stage
        // positions.
        EXPECT_EQ(view->bubbles()[i]->point.x, starHelper::getXPos(305 + 200.0 * double(i)));
        EXPECT_EQ(view->bubbles()[i]->point.y, starHelper::getYPos(640));
        EXPECT_EQ(view->bubbles()[i]->clipName(), view->bubbles()[0]->clipName());
    }
    EXPECT_EQ(question->noOfCorrectAns, 1);
}

TEST_F(McqTest, AScatteredQuestionColoursByIndexAndBobs) {
    show("Greater", {"1", "5", "7", "2", "9"});
    runner.advance(700);  // the last came at 600: every bubble is less than a second into its bob
    ASSERT_EQ(view->bubbles().size(), 5u);
    EXPECT_EQ(view->layout(), Mcq::Layout::Scattered);
    EXPECT_EQ(question->noOfCorrectAns, 3);
    for (std::size_t i = 0; i < 5; ++i) {
        auto bubble = view->bubbles()[i];
        auto slot = view->slots()[i];
        EXPECT_EQ(bubble->point.x, starHelper::getXPos(slot.posX));
        EXPECT_EQ(bubble->point.y, starHelper::getYPos(slot.posY));
        EXPECT_GT(bubble->y(), bubble->point.y);  // on the way down of its bob
        // Subtracting getYPos(0) turns 20 layout units into a distance on the stage, free of any
        // offset in the conversion.
        EXPECT_LE(bubble->y(), bubble->point.y + starHelper::getYPos(20) - starHelper::getYPos(0));
        EXPECT_EQ(bubble->clipName(), BubbleView::colorArr[i]);
    }
}

// The hand: only on the level's first multiple choice with the demo on, from 800 ms after the
// last arrival, until the first right tap (a wrong one leaves it).
TEST_F(McqTest, TheHandShowsOnTheFirstQuestionUntilTheFirstRightTap) {
    AppConstants::instructionFlag = true;
    show("Addition", {"5", "4", "6"});
    runner.advance(320);
    EXPECT_TRUE(InstructionScreen::loop);
    // The last arrival, at 300 ms, uses up the flag and starts the demo loop, though the hand
    // itself is not out yet.
    EXPECT_FALSE(AppConstants::instructionFlag);
    EXPECT_EQ(view->demoBubble(), bubbleOf("5"));
    EXPECT_EQ(count(MechanicView::START_TIMER), 1);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    // Brings the clock to about 1170 ms, past the hand's start at 300 + 800 = 1100.
    runner.advance(850);
    EXPECT_EQ(InstructionScreen::handArr.size(), 1u);
    tap(bubbleOf("4"));
    EXPECT_TRUE(InstructionScreen::loop);
    EXPECT_FALSE(InstructionScreen::handArr.empty());
    tap(bubbleOf("5"));
    EXPECT_FALSE(InstructionScreen::loop);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    // Long enough to show that no pending step of the demo brings the hand back.
    runner.advance(3000);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
}

TEST_F(McqTest, NoHandWithoutTheDemoConditions) {
    for (const DemoConditions& c : noDemoConditions()) {
        SCOPED_TRACE(c.name);
        setDemoConditions(c);
        show("Addition", {"5", "4"});
        // With two bubbles the hand would be due at 150 + 800 = 950 ms, so its absence by now
        // counts.
        runner.advance(1500);
        EXPECT_FALSE(InstructionScreen::loop);
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        takeAway();
    }
}

// A question taken away mid-arrival (skip, restart or exit) leaves nothing running.
TEST_F(McqTest, RemovedMidArrivalNothingMoreHappens) {
    AppConstants::instructionFlag = true;
    show("Addition", {"5", "4", "6", "7"});
    // Only bubble 0 is in; three arrivals, the tap listeners and the hand are still ahead.
    runner.advance(50);
    view->remove();
    // A second remove() must do no harm.
    view->remove();
    runner.advance(3000);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(view->bubbles().empty());
    // Unlike a completed question, which keeps its holder, a removed one keeps no children.
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
}

// A child plays the first packaged level of grade 1 through the game screen by taps alone,
// tapping the right bubbles where the multiple choice put them, and the play is stored.
class McqPlayThrough : public PackagedLevelPlay<Mcq> {
protected:
    // A failed ASSERT here ends only this helper; the calling test goes on with its next line.
    void play(const std::string& lines) {
        std::string why;
        auto script = engine::app::Script::parse(lines, why);
        ASSERT_TRUE(script) << why;
        ASSERT_TRUE(script->run(runner, why)) << why;
    }
};

TEST_F(McqPlayThrough, APackagedLevelPlayedByTapsIsStored) {
    const int trials = startPackaged("Grade - 1/1.1.xml");
    // Keeps the loop below from passing with few or no questions.
    ASSERT_GE(trials, 5);
    int pops = 0;
    for (int q = 0; q < trials; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        auto view = nextView();
        ASSERT_TRUE(view);
        play("wait 200\n");  // taps count one step after the last bubble
        // The taps are gathered first and played afterwards, because a right tap takes bubbles out
        // of the list being walked.
        std::string taps;
        for (auto& bubble : view->bubbles())
            if (bubble->result) {
                // The resting point is cut to whole numbers and passed unscaled, so stage and
                // screen units must agree.
                taps += "tap " + std::to_string(int(bubble->point.x)) + " " + std::to_string(int(bubble->point.y)) +
                        "\nwait 100\n";
                ++pops;
            }
        ASSERT_FALSE(taps.empty());
        play(taps);
        EXPECT_TRUE(view->bubbles().empty());
    }
    // Runs the clock a further 900 ms before checking the results, so it must come before the
    // stored player is read.
    expectPlayedThrough(trials, pops);
    auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ((*player)["levelsAttempted"], 1);
}

}  // namespace
}  // namespace zumora::testing
