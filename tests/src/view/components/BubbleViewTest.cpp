// The answer bubble: where the value's pieces go (on the bubble or in its value layer), and
// its squash, bob and rise on the manual clock.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/DisplayTestSupport.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "maths/questions/BubbleVO.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleMotion.h"
#include "view/components/BubbleView.h"

using namespace zumora;
using displaytest::barPiece;
using displaytest::glyphs;
using displaytest::H;
using displaytest::join;
using displaytest::Piece;
using displaytest::textPiece;
using displaytest::X;
using displaytest::Y;

namespace {


// The bubble's fraction routine at size 25, or at a smaller size with its nudges.
std::vector<Piece> bubbleFraction(const std::string& n, const std::string& d, double x, double y, double size = 25) {
    // Below size 25 the numerator moves down and the denominator up by H(5), closing the fraction
    // around its bar, which moves right by the same amount. At size 20 the numerator stands at y +
    // H(5) and the denominator at y + H(46) - H(5).
    const double nudge = size == 25 ? 0 : H(5);
    // The order numerator, bar, denominator matters: the index ranges used further down count
    // three pieces to a fraction.
    return {textPiece(n, x, y + nudge, 60, 35, size), barPiece(x - H(20) + nudge, y + H(13), size == 25 ? 1 : 0.8),
            textPiece(d, x, y + H(46) - nudge, 60, 35, size)};
}

// Value-layer pieces as they stand on the bubble (the layer sits at (H(5), H(10))).
std::vector<Piece> layerOnBubble(std::vector<Piece> pieces) {
    for (Piece& p : pieces) p.x += H(5), p.y += H(10);
    return pieces;
}

// 1/2@3/4: the sign stands clear of the left fraction, on its bar's line, and the right
// fraction clear of the sign.
struct DividedFractions {
    // The sign is in bubble coordinates and the right fraction in layer coordinates, matching
    // where each is drawn. The left fraction is the fixed point of the layout, so the table takes
    // it straight from bubbleFraction.
    std::vector<Piece> sign, right;
};
DividedFractions dividedFractions() {
    // Everything is gathered in bubble coordinates first, since the sign and the fractions have
    // different parents and could not be compared otherwise. Pieces 0 to 2 are the left fraction,
    // 3 to 5 the sign and 6 to 8 the right fraction.
    std::vector<Piece> all = layerOnBubble(bubbleFraction("1", "2", -H(35), -H(20)));
    for (Piece p : {textPiece("_", 0, -H(9), 100, 100, 25), textPiece(".", 0, -H(18), 100, 100, 25),
                    textPiece(".", 0, 0, 100, 100, 25)})
        all.push_back(p);
    for (Piece& p : layerOnBubble(bubbleFraction("3", "4", H(35), -H(20)))) all.push_back(p);
    // The order counts: the sign finds its place against the left fraction first, and the right
    // fraction is then cleared against the sign where it finally stands.
    displaytest::standClear(all, 0, 3, 3, 6);
    displaytest::centreOn(all, 3, 6, *displaytest::barLineOf(all, 0, 3));
    displaytest::standClear(all, 3, 6, 6, 9);
    DividedFractions out{{all.begin() + 3, all.begin() + 6}, {all.begin() + 6, all.end()}};
    // Takes off the layer's offset again, because the table compares the right fraction inside the
    // value layer.
    for (Piece& p : out.right) p.x -= H(5), p.y -= H(10);
    return out;
}

// One row of the table. The expected pieces are functions and not stored lists because the
// positions depend on the aspect class, which is set for each test long after the table is built.
struct BubbleForm {
    const char* name;
    std::string value;
    std::function<std::vector<Piece>()> layer;   // pieces in the value layer
    std::function<std::vector<Piece>()> bubble;  // pieces on the bubble itself
};

std::vector<Piece> none() { return {}; }

// The table is built on the first call and kept, so the suite's instantiation can ask for its size
// and names before a test runs, and an index means the same row everywhere.
const std::vector<BubbleForm>& bubbleForms() {
    static const std::vector<BubbleForm> all = {
        {"Fraction", "6/3", [] { return bubbleFraction("6", "3", -H(5), -X(25)); }, none},
        {"SumOfSmallFractions", "1/2+1/2",
         [] {
             // The right fraction is given as a function of x, so its place follows from the x
             // that expression passes in, with H(33) added. At size 20 both fractions also take
             // the H(5) nudges.
             return displaytest::expression(bubbleFraction("1", "2", -H(35), -H(25), 20), textPiece("+", 0, 0, 50, 100, 25),
                                            [](double x) { return bubbleFraction("1", "2", x + H(33), -H(25), 20); });
         },
         none},
        {"LongOperandShrinksBoth", "90/100-9/10",
         [] {
             // Both operands drop to size 15 though just the left one has a three-digit part, and
             // the right one is set H(26) from the given x, closer than the H(33) used at size 20.
             return displaytest::expression(bubbleFraction("90", "100", -H(34), -H(25), 15), textPiece("-", 0, 0, 50, 100, 25),
                                            [](double x) { return bubbleFraction("9", "10", x + H(26), -H(25), 15); });
         },
         none},
        {"MixedNumber", "?2,1,5?", [] { return bubbleFraction("1", "5", glyphs(1, H(25)) - H(23) + H(5), -H(25)); },
         [] {
             // The whole part stands clear left of the fraction and on its bar's line.
             auto all = layerOnBubble(bubbleFraction("1", "5", glyphs(1, H(25)) - H(23) + H(5), -H(25)));
             // Putting the whole part in front makes it piece 0 and shifts the fraction to pieces
             // 1 to 3, which the ranges below rely on.
             all.insert(all.begin(), textPiece("2", -H(23), 0, 100, 100, 25));
             // The whole part must end at least H(4) before the fraction's ink. If its ink ended
             // at 10, the fraction's began at 8 and H(4) were 4, the overlap would be 6 and the
             // whole part would move 6 to the left. With enough room the value is zero or less and
             // nothing moves.
             const double overlap = displaytest::inkOf(all, 0, 1).right + H(4) - displaytest::inkOf(all, 1, 4).left;
             if (overlap > 0) all[0].x -= overlap;
             displaytest::centreOn(all, 0, 1, *displaytest::barLineOf(all, 1, 4));
             // The fraction was needed just for measuring; it belongs to the value layer and is
             // checked there.
             return std::vector<Piece>{all[0]};
         }},
        {"ColumnSum", "1450+2345",
         [] { return std::vector<Piece>{textPiece("1450", -H(15), -H(17), 100, 50, 18), textPiece("+2345", -H(15), H(12), 100, 50, 18)}; },
         none},
        {"LongColumnSum", "12345+23456",
         [] { return std::vector<Piece>{textPiece("12345", -H(20), -H(20), 120, 40, 15), textPiece("+23456", -H(20), H(10), 120, 40, 15)}; },
         none},
        {"LongDecimalColumnSum", "12.35+2.456",
         // The top line has one decimal fewer: it moves left by one digit's advance.
         [] { return std::vector<Piece>{textPiece("12.35", -H(35) - H(15), -H(20), 120, 40, 15), textPiece("+2.456", -H(35), H(10), 120, 40, 15)}; },
         none},
        {"FiveDots", ".....",
         [] { return std::vector<Piece>{textPiece("...", 0, -Y(27), 100, 100, 25), textPiece("..", 0, -Y(27) + (starHelper::isHD() ? 34 : starHelper::getRevYPos(17)), 100, 100, 25)}; },
         none},
        {"Negative", "-5", [] { return std::vector<Piece>{textPiece("-5", 0, 0, 130, 100, 25)}; }, none},
        {"PerCent", "25%", [] { return std::vector<Piece>{textPiece("25%", 0, 0, 130, 100, 25)}; }, none},
        {"Greater", ">", [] { return std::vector<Piece>{textPiece(">", H(10), 0, 50, 100, 60, "dimboFWHD")}; }, none},
        {"Equals", "=", [] { return std::vector<Piece>{textPiece("=", 0, H(10), 50, 100, 60, "dimboFWHD")}; }, none},
        {"Less", "<", [] { return std::vector<Piece>{textPiece("<", 0, 0, 50, 100, 60, "dimboFWHD")}; }, none},
        {"WordWithN", "Hundreds", [] { return std::vector<Piece>{textPiece("hundreds", -H(5), 0, 120, 30, 15)}; }, none},
        {"Whole", "5", [] { return std::vector<Piece>{textPiece("5", -H(5), 0, 120, 35, 25)}; }, none},
        {"DivisionOfWholes", "6@3", none,
         [] {
             // The left number is placed with X and the right one with H, so they are mirror
             // images just where the two scales agree.
             return std::vector<Piece>{textPiece("6", -X(35), 0, 100, 100, 25), textPiece("_", 0, -H(9), 100, 100, 25),
                                       textPiece(".", 0, -H(18), 100, 100, 25), textPiece(".", 0, 0, 100, 100, 25),
                                       textPiece("3", H(35), 0, 100, 100, 25)};
         }},
        {"DivisionOfFractions", "1/2@3/4",
         [] { return join({bubbleFraction("1", "2", -H(35), -H(20)), dividedFractions().right}); },
         [] { return dividedFractions().sign; }},
    };
    return all;
}

// The parameters are the aspect class and a row number in bubbleForms().
class BubbleValueLayout : public testing::TestWithParam<std::tuple<std::string, std::size_t>> {};

void expectPieces(const std::vector<Piece>& got, const std::vector<Piece>& want, const std::string& what) {
    // The loop below indexes both lists by the expected length, so a different count has to stop
    // here. ASSERT leaves this helper but not the calling test, which goes on to its next check.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(what + " piece " + std::to_string(i) + " '" + want[i].text + "'");
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        // A bar is a picture, so it has no text box, font size or font to compare.
        if (want[i].text == "|bar|") continue;
        EXPECT_DOUBLE_EQ(got[i].boxW, want[i].boxW);
        EXPECT_DOUBLE_EQ(got[i].boxH, want[i].boxH);
        EXPECT_DOUBLE_EQ(got[i].size, want[i].size);
        EXPECT_EQ(got[i].font, want[i].font);
    }
}

TEST_P(BubbleValueLayout, PiecesStandWhereTheTableSays) {
    const auto& [aspect, index] = GetParam();
    // Has to come before the bubble is made and the expected pieces are worked out, so that both
    // use the same aspect class.
    displaytest::AspectScope scope(aspect);
    const BubbleForm& form = bubbleForms()[index];
    auto bubble = BubbleView::create("orange", std::make_shared<BubbleVO>(form.value, "2"));
    expectPieces(displaytest::pieces(*bubble->text), form.layer(), form.value + " layer");
    // On the bubble: the clip, the value layer, then the pieces placed on the bubble itself.
    auto onBubble = displaytest::pieces(*bubble);
    // For forms that list none here, this checks that no piece was put straight on the bubble.
    expectPieces(onBubble, form.bubble(), form.value + " bubble");
    EXPECT_EQ(bubble->value(), form.value);
    EXPECT_EQ(bubble->type(), "2");
}

INSTANTIATE_TEST_SUITE_P(Forms, BubbleValueLayout,
                         testing::Combine(testing::ValuesIn(displaytest::GOLDEN_CLASSES),
                                          testing::Range<std::size_t>(0, bubbleForms().size())),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // row's name is used and not its value, such as "6/3".
                             return std::string(bubbleForms()[std::get<1>(info.param)].name) + "_" +
                                    displaytest::goldenClassName(std::get<0>(info.param));
                         });

class BubbleTest : public testing::Test {
protected:
    // A member, so the aspect class holds for the whole test, including bubbles made in its body.
    displaytest::AspectScope scope{"16X9"};
    void run(double seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a frame; 0.15
        // seconds gives 9 frames. Small steps also let chained tweens start one after another, as
        // they would in play.
        const int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) engine::anim::Juggler::main().advanceTime(1.0 / 60);
    }
};

TEST_F(BubbleTest, OneLineSumShrinksUntilItFitsTheBubble) {
    auto small = BubbleView::create("red", std::make_shared<BubbleVO>("2+3", "0"));
    auto line = std::dynamic_pointer_cast<engine::display::TextField>(small->text->getChildAt(0));
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->fontSize(), 25);
    auto wide = BubbleView::create("red", std::make_shared<BubbleVO>("100+125", "0"));
    line = std::dynamic_pointer_cast<engine::display::TextField>(wide->text->getChildAt(0));
    ASSERT_TRUE(line);
    EXPECT_LE(line->textBounds().width, H(100));
    // The two bounds together say the text shrank until it fitted and then stopped: "100+125" has
    // seven glyphs, and the line may fall short of the limit by less than seven glyphs at size
    // 0.2.
    EXPECT_GT(line->textBounds().width, H(100) - glyphs(7, 0.2));
    // Three parts at the sign also make one line.
    auto chain = BubbleView::create("red", std::make_shared<BubbleVO>("10-2-5", "0"));
    EXPECT_EQ(chain->text->numChildren(), 1);
}

TEST_F(BubbleTest, GoldCoinShowsTheClipAlone) {
    auto coin = BubbleView::create(BubbleView::GOLD_COIN);
    EXPECT_FALSE(coin->value());
    EXPECT_EQ(coin->text->numChildren(), 0);
    // The value layer is there even with no value, so the two children are the clip and an empty
    // layer.
    EXPECT_EQ(coin->numChildren(), 2);
    EXPECT_FALSE(coin->eval());
}

TEST_F(BubbleTest, SquashTakesTheScaleOverAndNeverBobsByItself) {
    auto bubble = BubbleView::create("green", std::make_shared<BubbleVO>("5", "0"));
    bubble->setY(300);
    EXPECT_DOUBLE_EQ(bubble->scaleX(), 0);
    bubble->SqueezeBubble();  // a second start still leaves one loop
    run(0.3);
    EXPECT_NEAR(bubble->scaleX(), 1.05, 1e-6);
    EXPECT_NEAR(bubble->scaleY(), 0.92, 1e-6);
    run(0.3);
    EXPECT_NEAR(bubble->scaleX(), 1, 1e-6);
    run(2.4);
    // Three seconds have passed by now, so a bob started by the squash would show here or in y.
    EXPECT_FALSE(bubble->currentBob());
    EXPECT_DOUBLE_EQ(bubble->y(), 300);
    bubble->onRemove();
    // After onRemove the scale has to stay at whatever it had reached, not return to 1.
    const double held = bubble->scaleX();
    run(0.5);
    EXPECT_DOUBLE_EQ(bubble->scaleX(), held);
}

// Each half chains from the end of the one before, so the halves land within a frame's drift.
constexpr double HALF_END = 0.01;

TEST_F(BubbleTest, BobDriftsByNineteenDesignUnitsAndStopsForGood) {
    auto bubble = BubbleView::create("pink", std::make_shared<BubbleVO>("5", "0"));
    bubble->setY(300);
    bubble->startTween();
    run(1.5);
    // One half of the bob takes 1.5 seconds, or 90 frames: up by Y(19), then back to the start in
    // the next half.
    EXPECT_NEAR(bubble->y(), 300 - Y(19), HALF_END);
    run(1.5);
    EXPECT_NEAR(bubble->y(), 300, HALF_END);
    bubble->pauseTween();
    run(0.7);
    EXPECT_NEAR(bubble->y(), 300, HALF_END);
    // The pause came at the end of a full cycle, so the resumed bob starts with the upward half
    // again.
    bubble->resumeTween();
    run(1.5);
    EXPECT_NEAR(bubble->y(), 300 - Y(19), HALF_END);
    bubble->killTwn();
    // Unlike a pause, killTwn cannot be resumed: the bubble stays at the top of its drift and
    // there is no current bob.
    bubble->resumeTween();
    run(1.5);
    EXPECT_NEAR(bubble->y(), 300 - Y(19), HALF_END);
    EXPECT_FALSE(bubble->currentBob());
}

TEST_F(BubbleTest, WideValueLayerShrinksToTwoHundredUnits) {
    // The value drawings stay within 200 units; a wider layer (a host's own content) must
    // still be brought down to the bubble.
    auto bubble = BubbleView::create("yellow", std::make_shared<BubbleVO>("5", "0"));
    bubble->text->addChild(std::make_shared<engine::display::Quad>(H(320), H(40)));
    // Measured while the bubble still pops in from scale 0, as the mechanics call it.
    auto layerWidth = [&] { return bubble->text->getBounds(bubble->text.get()).width * bubble->text->scaleX(); };
    // Makes sure the layer really starts too wide; otherwise the check after reScale would pass
    // without any shrinking.
    ASSERT_GT(layerWidth(), H(200));
    bubble->reScale();
    EXPECT_LE(layerWidth(), H(200));
    // Guards against shrinking too far: the result may lie below the limit by less than 0.2 per
    // cent of its own width.
    EXPECT_GT(layerWidth(), H(200) - layerWidth() * 0.002);
}

// A right answer that rose away unpopped must come back, or its question could never end.
TEST_F(BubbleTest, UnpoppedRisingBubbleComesUpAgainFromTheBottom) {
    // Set before the motion is created, so that the rise takes the 2 seconds the runs below count
    // on.
    BubbleMotion::upTime = 2;
    auto holder = std::make_shared<engine::display::DisplayObjectContainer>();
    auto bubble = BubbleView::create("purple", std::make_shared<BubbleVO>("5", "0"));
    holder->addChild(bubble);
    bubble->motion = BubbleMotion::create(bubble);
    EXPECT_DOUBLE_EQ(bubble->y(), Y(620));
    run(2.0);
    EXPECT_NEAR(bubble->y(), Y(10), 1e-6);
    run(0.15);
    EXPECT_EQ(bubble->parent().get(), holder.get());
    // Nine frames after the top the bubble is back near the bottom. At an even speed, 610 units in
    // 2 seconds would be about 46 units in that time, so Y(500) leaves room for the new rise.
    EXPECT_GT(bubble->y(), Y(500));
    run(2.0);
    EXPECT_NEAR(bubble->y(), Y(10), 1e-6);
    // The tween must still be there, so the release below is tested on a bubble whose motion is
    // set up.
    ASSERT_TRUE(bubble->motion->upTween);

    // Gone with its question: nothing keeps it rising.
    std::weak_ptr<BubbleView> weak = bubble;
    holder->removeChild(bubble);
    bubble.reset();
    // Longer than two rises, so any restart still waiting would have had its turn before the weak
    // pointer is checked.
    run(5.0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(BubbleTest, RemovedBubbleLeavesNothingRunning) {
    // Outlives the inner block, where the bubble's one strong pointer in this test is dropped
    // while it bobs. If a tween owned the bubble, it would not expire.
    std::weak_ptr<BubbleView> gone;
    {
        auto bubble = BubbleView::create("orange", std::make_shared<BubbleVO>("5", "0"));
        bubble->startTween();
        gone = bubble;
    }
    run(1.0);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
