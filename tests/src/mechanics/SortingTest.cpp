/*
 * Drives the ascending-order mechanic through its fixture: values go in as strings, bubbles are
 * tapped, and the events heard, the positions and the tweens are checked against a clock the test
 * moves by hand. A question passes through layout, a bob per bubble, a demonstration hand, right
 * and wrong taps, and a completion event shortly after the last pop. The event log and the static
 * hand flags outlive a single question, so tests that show several questions clear the log or take
 * the old view away between them. The last tests play packaged levels through the game screen,
 * working out the tap order with the mechanic's own value reader.
 */
#include "MechanicFixture.h"

#include <cmath>
#include <set>

#include "support/LiveObjects.h"
#include "mechanics/Sorting.h"

namespace zumora::testing {
namespace {

class SortingTest : public MechanicFixture<Sorting> {
protected:
    // The question's fields are filled before show(), because the bubbles are laid out by the time
    // it returns: some tests read their places without moving the clock. Leaving out the
    // positioning keeps the optional empty, which is different from passing "order" or "random".
    void showValues(const std::vector<std::string>& values, std::optional<std::string> positioning = std::nullopt) {
        question = questionOf(Sorting::NAME, "ascending", values);
        question->qtext = "Order from smallest to biggest";
        question->randomPositioning = std::move(positioning);
        show(question);
    }
    // Turns a bubble's position back into design points by dividing by the scaled length of one
    // point, so expected places can be written as plain numbers such as 300 or 140. This relies on
    // getXPos and getYPos being pure scales with no offset.
    std::pair<double, double> designPlace(const std::shared_ptr<BubbleView>& bubble) const {
        return {bubble->x() / starHelper::getXPos(1), bubble->y() / starHelper::getYPos(1)};
    }

    std::shared_ptr<QuestionVO> question;
};

// The three readings (plain numbers, per cents, fractions and mixed numbers) put the bubbles in
// one ascending order; a tap out of order is a wrong answer and the bubble stays.
TEST_F(SortingTest, BubblesPopOnlyInAscendingOrderOfTheirValues) {
    struct Case {
        const char* name;
        std::vector<std::string> values;
        std::vector<std::string> order;
    };
    // Each case fails under a simpler reading of the strings. 50% must read as 0.5 to fall between
    // 0.4 and 0.6, ?2,1,9? is 2 + 1/9, about 2.11, and so falls between 2 and 3, and a text
    // comparison would put "10" and "12" ahead of "3".
    for (const Case& c : {Case{"per cent between decimals", {"0.4", "50%", "0.6"}, {"0.4", "50%", "0.6"}},
                          Case{"mixed number", {"?2,1,9?", "2", "3"}, {"2", "?2,1,9?", "3"}},
                          Case{"fractions", {"3/4", "0.7", "1/2", "25%"}, {"25%", "1/2", "0.7", "3/4"}},
                          Case{"whole numbers", {"12", "3", "7", "10", "1"}, {"1", "3", "7", "10", "12"}}}) {
        SCOPED_TRACE(c.name);
        // The log is compared as an exact list below, so events from the previous case must not
        // remain in it.
        heard.clear();
        showValues(c.values);
        runner.advance(100);
        ASSERT_EQ(view->bubbles().size(), c.values.size());
        // The largest value is tapped while smaller ones remain, so it must be refused. No
        // startTimer is heard either, since only a right tap starts the answer time.
        tap(bubbleOf(c.order.back()));
        EXPECT_EQ(types(), (std::vector<std::string>{"onWrongAns"}));
        EXPECT_TRUE(bubbleOf(c.order.back()));
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            SCOPED_TRACE(c.order[i]);
            auto bubble = bubbleOf(c.order[i]);
            ASSERT_TRUE(bubble);
            // Read before the tap, because a right tap takes the bubble out of the view.
            const auto at = bubble->localToGlobal({0, 0});
            tap(bubble);
            EXPECT_EQ(bubbleOf(c.order[i]), nullptr);
            ASSERT_EQ(heard.back().type, MechanicView::ON_CORRECT_ANS);
            EXPECT_EQ(heard.back().payload.coins, 1);
            EXPECT_NEAR(heard.back().payload.point.x, at.x, 1);  // where it was touched
            EXPECT_NEAR(heard.back().payload.point.y, at.y, 1);
        }
        EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), int(c.order.size()));
        EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
        // Longer than the 100 ms between the last pop and the completion event.
        runner.advance(150);
        EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
        takeAway();
    }
}

TEST_F(SortingTest, EqualValuesMayBeTakenInEitherOrder) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        heard.clear();
        showValues({"5", "5", "1"});
        runner.advance(100);
        tap(bubbleOf("1"));
        // Both fives are picked up before either pops. Looking them up by value could not tell
        // them apart, while the index lets each pass start with a different one.
        auto fives = view->bubbles();
        ASSERT_EQ(fives.size(), 2u);
        tap(fives[std::size_t(first)]);
        tap(fives[std::size_t(1 - first)]);
        EXPECT_EQ(count(MechanicView::ON_CORRECT_ANS), 3);
        EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 0);
        takeAway();
    }
}

TEST_F(SortingTest, AWrongTapWobblesTheBubbleAndLeavesItsClipAtFullSize) {
    showValues({"1", "2"});
    runner.advance(100);
    auto wrong = bubbleOf("2");
    // The clip rests at 0.9 until the first wrong tap. The wobble carries it above 1 and it
    // settles at exactly 1, not back at 0.9.
    EXPECT_DOUBLE_EQ(wrong->bubbleClip->scaleX(), 0.9);
    tap(wrong);
    EXPECT_EQ(count(MechanicView::ON_WRONG_ANS), 1);
    runner.advance(50);
    EXPECT_GT(wrong->scaleX(), 1.05);
    EXPECT_GT(wrong->bubbleClip->scaleX(), 1.0);
    runner.advance(300);
    EXPECT_DOUBLE_EQ(wrong->bubbleClip->scaleX(), 1);
    // A wrong tap uses up none of the expected values.
    EXPECT_EQ(view->expected().size(), 2u);
}

// The question ends 100 ms after the last pop, the view already off the stage; a removal in
// that wait (a skip, restart or exit) leaves nothing to come.
TEST_F(SortingTest, TheLastPopCompletesAMomentLaterWithTheViewGone) {
    // Starts as true so that the check below also fails if the completion event never reaches the
    // listener.
    bool onStageAtCompletion = true;
    AppConstants::stage->addEventListener(std::string(MechanicView::ON_COMPLETE_QUESTION), [&](engine::display::Event&) {
        onStageAtCompletion = view->parent() != nullptr;
    });
    showValues({"2", "1"});
    runner.advance(100);
    tap(bubbleOf("1"));
    auto last = bubbleOf("2");
    const auto at = last->localToGlobal({0, 0});
    // The finger goes down here and is lifted only after the completion has been checked, so the
    // pop is shown to need no release, and the later release is shown to bring no second
    // completion.
    runner.touch(engine::display::TouchPhase::BEGAN, at.x, at.y);
    runner.frame();
    ASSERT_EQ(heard.back().type, MechanicView::ON_CORRECT_ANS);
    const double popped = heard.back().ms;
    while (runner.clock().nowMs() - start < popped + 80) runner.frame();
    // The loop may overshoot 80 ms by up to a frame, so this check needs frames shorter than 20 ms
    // to stay inside the 100 ms wait.
    EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 0);
    EXPECT_TRUE(view->parent());
    runner.advance(40);
    ASSERT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);
    EXPECT_GE(heard.back().ms - popped, 100 - 1e-6);
    EXPECT_FALSE(onStageAtCompletion);
    runner.touch(engine::display::TouchPhase::ENDED, at.x, at.y);
    runner.advance(1000);
    EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 1);

    heard.clear();
    takeAway();
    showValues({"2", "1"});
    runner.advance(100);
    tap(bubbleOf("1"));
    tap(bubbleOf("2"));
    // Taken away straight after the last pop, while the completion is still pending.
    takeAway();
    runner.advance(1000);
    EXPECT_EQ(count(MechanicView::ON_COMPLETE_QUESTION), 0);
}

// Up to seven bubbles take the scattered slots; more take a block of 140-point steps: 3 x 3
// from (360, 330) for nine, 4 rows from (300, 270) above that (in list order with "order", in
// a random order otherwise), and every bubble of a count with no full block still gets a place.
TEST_F(SortingTest, EveryBubbleGetsItsPlace) {
    auto values = [](int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back(std::to_string(i));
        return out;
    };
    showValues(values(16), "order");
    for (std::size_t i = 0; i < 16; ++i) {
        auto [x, y] = designPlace(view->bubbles()[i]);
        EXPECT_NEAR(x, 300 + 140.0 * double(i % 4), 1e-6);
        EXPECT_NEAR(y, 270 + 140.0 * double(i / 4), 1e-6);
    }
    takeAway();
    showValues(values(16), "random");
    std::set<std::pair<double, double>> places;
    // Only the column is compared: one bubble outside its list-order column is enough to show that
    // the places were mixed.
    bool inListOrder = true;
    for (std::size_t i = 0; i < 16; ++i) {
        auto [x, y] = designPlace(view->bubbles()[i]);
        // Rounded so that floating-point noise cannot make one slot count as two.
        places.insert({std::round(x), std::round(y)});
        inListOrder = inListOrder && std::round(x) == 300 + 140.0 * double(i % 4);
        EXPECT_TRUE(std::fmod(x - 300, 140) < 1e-6 && std::fmod(y - 270, 140) < 1e-6) << x << "," << y;
    }
    EXPECT_EQ(places.size(), 16u);
    EXPECT_FALSE(inListOrder);
    takeAway();

    struct Case {
        int n;
        double firstX, firstY;
    };
    // The zeros for 8 mean that no first place is checked. That count is only asked for distinct
    // places, within bounds, from a block with enough slots.
    for (const Case& c : {Case{9, 360, 330}, Case{10, 300, 270}, Case{13, 300, 270}, Case{8, 0, 0}}) {
        SCOPED_TRACE(c.n);
        showValues(values(c.n), "order");
        std::set<std::pair<double, double>> distinct;
        for (const auto& bubble : view->bubbles()) {
            auto [x, y] = designPlace(bubble);
            distinct.insert({std::round(x), std::round(y)});
            EXPECT_TRUE(x > 100 && x < 1000 && y > 150 && y < 760) << x << "," << y;
        }
        EXPECT_EQ(distinct.size(), std::size_t(c.n));
        if (c.firstX > 0) {
            auto [x, y] = designPlace(view->bubbles()[0]);
            EXPECT_NEAR(x, c.firstX, 1e-6);
            EXPECT_NEAR(y, c.firstY, 1e-6);
        }
        EXPECT_EQ(Sorting::blockFor(std::size_t(c.n)).size() >= std::size_t(c.n), true);
        takeAway();
    }
}

TEST_F(SortingTest, AScatterTakesTheSlotsAndBobsOneStepApart) {
    showValues({"4", "1", "3", "2"});
    runner.advance(20);
    std::vector<double> startY;
    for (const auto& bubble : view->bubbles()) startY.push_back(bubble->y());
    runner.advance(100);  // the first has begun its bob, the second starts at 150 ms
    EXPECT_GT(view->bubbles()[0]->y(), startY[0]);
    EXPECT_EQ(view->bubbles()[1]->y(), startY[1]);
    // The clock now stands at 520 ms. With 150 ms between starts the fourth bubble began at 450
    // ms, so all four have left their starting heights.
    runner.advance(400);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_GT(view->bubbles()[i]->y(), startY[i]);
    std::set<std::string> colours;
    for (const auto& bubble : view->bubbles()) colours.insert(bubble->clipName());
    for (const auto& colour : colours) EXPECT_NE(std::ranges::find(BubbleView::colorArr, colour), BubbleView::colorArr.end());
}

// The hand shows on every question, 800 ms after layout, on a smallest bubble; the answer time
// starts at the first right tap, once, also when Continue has set the hand's flag again.
TEST_F(SortingTest, TheHandAndTheAnswerTime) {
    showValues({"3", "1", "2", "1"});
    EXPECT_TRUE(InstructionScreen::loop);
    EXPECT_FALSE(AppConstants::instructionFlag);
    // Two bubbles hold the smallest value, and the hand goes to the first of them in list order.
    EXPECT_EQ(view->demoBubble(), view->bubbles()[1]);
    runner.advance(780);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    runner.advance(40);
    EXPECT_EQ(InstructionScreen::handArr.size(), 1u);
    tap(bubbleOf("3"));
    EXPECT_TRUE(InstructionScreen::loop);
    tap(bubbleOf("1"));
    EXPECT_EQ(types(), (std::vector<std::string>{"onWrongAns", "startTimer", "onCorrectAns"}));
    EXPECT_FALSE(InstructionScreen::loop);
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    InstructionScreen::loop = true;  // what Continue does
    // The second 1 is still the smallest value left, so this is a right tap and clears the flag
    // without a second startTimer.
    tap(bubbleOf("1"));
    EXPECT_FALSE(InstructionScreen::loop);
    EXPECT_EQ(count(MechanicView::START_TIMER), 1);
}

// A value the notation cannot read sorts last and is never matched; the others still pop.
TEST_F(SortingTest, AnUnreadableValueBlocksNothingBeforeIt) {
    // There may be no level model until the first question is made, in which case the count starts
    // from zero.
    const double before = level() ? level()->totalQues : 0;
    showValues({"2", "x?y", "1"});
    EXPECT_EQ(level()->totalQues - before, 3);
    ASSERT_EQ(view->expected().size(), 3u);
    EXPECT_TRUE(std::isnan(view->expected().back()));
    EXPECT_EQ(view->demoBubble(), bubbleOf("1"));
    runner.advance(100);
    tap(bubbleOf("1"));
    tap(bubbleOf("2"));
    // Nothing smaller is left, yet the tap is still wrong: the expected value is NaN, which equals
    // nothing, not even itself.
    tap(bubbleOf("x?y"));
    EXPECT_EQ(types(), (std::vector<std::string>{"startTimer", "onCorrectAns", "onCorrectAns", "onWrongAns"}));
    EXPECT_FALSE(Sorting::readValue("2+3") == 5);  // an expression reads as no number
    EXPECT_DOUBLE_EQ(Sorting::readValue("50%"), 0.5);
    EXPECT_NEAR(Sorting::readValue("?2,1,9?"), 19.0 / 9, 1e-9);
}

TEST_F(SortingTest, RemovedBeforeTheHandNothingIsLeftRunning) {
    questionOf(Sorting::NAME, "ascending", {});  // the level model, made before counting
    const auto before = LiveObjects::now();
    showValues({"4", "1", "3", "2", "6", "5"});
    // Past the start of the bobs but before the hand at 800 ms, so both running tweens and a
    // pending timer have to be cleaned up.
    runner.advance(400);
    takeAway();
    // The fixture's own reference would otherwise keep the view alive and spoil the comparison
    // with the earlier count.
    view.reset();
    InstructionScreen::loop = false;
    runner.advance(3000);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(InstructionScreen::handArr.empty());
    EXPECT_TRUE(LiveObjects::backTo(before));
}

// A child plays packaged sorting levels through the game screen by taps alone.
class SortingPlayThrough : public PackagedLevelPlay<Sorting>, public ::testing::WithParamInterface<const char*> {};

TEST_P(SortingPlayThrough, APackagedLevelPlayedByTapsIsStored) {
    const int trials = startPackaged(GetParam());
    ASSERT_GE(trials, 3);
    int pops = 0;
    for (int q = 0; q < trials; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        auto view = nextView();
        ASSERT_TRUE(view);
        runner.advance(300);
        auto order = view->bubbles();
        ASSERT_FALSE(order.empty());
        // Every value in the chosen levels must be readable, since a NaN would break the
        // consistent ordering the sort depends on. Equal values may come out either way, as the
        // mechanic accepts both.
        std::ranges::stable_sort(order, [](const auto& a, const auto& b) {
            return Sorting::readValue(*a->value()) < Sorting::readValue(*b->value());
        });
        for (const auto& bubble : order) {
            tapNow(bubble);
            ++pops;
        }
        EXPECT_TRUE(view->bubbles().empty());
    }
    expectPlayedThrough(trials, pops);
}

INSTANTIATE_TEST_SUITE_P(Levels, SortingPlayThrough,
                         ::testing::Values("Grade - 1/1.3.xml", "Grade - 2/5.4.xml", "Grade - 3/7.7.xml"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. "Grade - 1/1.3.xml" gives "1" from position 8 and "1.3" from
                             // position 10, whose dot is replaced, making "1_1_3". The fixed
                             // positions suit only paths with one-digit numbers in each place.
                             return std::string(info.param).substr(8, 1) + "_" +
                                    std::string(info.param).substr(10, 3).replace(1, 1, "_");
                         });

}  // namespace
}  // namespace zumora::testing
