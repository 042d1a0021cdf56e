// The question panel and its figures: the layout chosen by mode, where the value beside the
// question text goes, the chart's digit row and marked column, the block and picture counts,
// and the caps on what a downloaded level can ask to draw.
#include <functional>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "support/DisplayTestSupport.h"
#include "view/figures/Chart.h"
#include "view/figures/ImageDisplay.h"
#include "view/figures/Model.h"
#include "view/figures/Underlined.h"
#include "view/components/NotationDrawing.h"
#include "engine/display/Quad.h"
#include "engine/anim/Juggler.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/display/MovieClip.h"
#include "maths/questions/QuestionVO.h"
#include "view/display/starHelper.h"
#include "mechanics/InputPanel.h"
#include "view/components/StarTextView.h"

using namespace zumora;

namespace {

// These three convert design units through starHelper when they are called. Each test below
// constructs its AspectScope before using them, so the expected positions belong to the aspect
// under test.
double H(double v) { return starHelper::getHDXPos(v); }
double X(double v) { return starHelper::getXPos(v); }
double Y(double v) { return starHelper::getYPos(v); }

// Argument order matters because all five are strings and a swap still compiles: number comes
// after answer, and type comes last. Fields not set here keep the defaults of QuestionVO.
QuestionVO question(const std::string& mode, const std::string& text, const std::string& answer,
                    const std::string& number = "", const std::string& type = "") {
    QuestionVO q;
    q.qmode = mode;
    q.qtext = text;
    q.answer = answer;
    q.number = number;
    q.type = type;
    return q;
}

// row is the expected five-character digit row, with '?' in place of the asked digit. marked is
// the zero-based column of that '?', or -1 when no column is marked.
struct ChartCase {
    std::string place, number, row;
    int marked;
};

TEST(ChartFigure, DigitRowAndMarkedColumnFollowTheAskedPlace) {
    displaytest::AspectScope scope("4X3");
    // In the marked rows the column is 4 minus the place: place 1 of 80 gives column 3, place 0 of
    // 11 gives column 4. The decimal point takes no column, so 39.12 fills columns 1 to 4 and
    // place 1 hides the first decimal, giving " 39?2". A whole number ends in column 4, while 12.5
    // leaves that column blank. An empty place, or place 7 of 80, leaves the digits unmarked.
    const std::vector<ChartCase> cases = {
        {"1", "80", "   ?0", 3}, {"0", "11", "   1?", 4}, {"1", "39.12", " 39?2", 3},
        {"", "400", "  400", -1}, {"", "12.5", " 125 ", -1}, {"7", "80", "   80", -1},
        {"", "", "     ", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Chart::digitRow(c.place, c.number), c.row) << c.number << " at " << c.place;
        Chart chart(c.place, c.number);
        EXPECT_EQ(chart.markedColumn(), c.marked) << c.number << " at " << c.place;
        // The holder, then one piece per character of the row.
        EXPECT_EQ(chart.numChildren(), 1 + int(c.row.size()));
    }
}

TEST(ChartFigure, DigitsStandUnderTheScaledColumns) {
    for (const auto& aspect : displaytest::GOLDEN_CLASSES) {
        displaytest::AspectScope scope(aspect);
        Chart chart("1", "80");
        // Child 0 is the holder, so column j is child 1 + j. Blank columns are pieces too, which
        // is why all five can be checked although 80 has two digits.
        for (int j = 0; j < 5; ++j) {
            auto digit = chart.getChildAt(1 + j);
            // The step is scaled first and then multiplied, so the last digit stands at H(30) + 4
            // * H(67).
            EXPECT_DOUBLE_EQ(digit->x(), H(30) + H(67) * j) << aspect;
            EXPECT_DOUBLE_EQ(digit->y(), H(245)) << aspect;
        }
    }
}

// logged tells whether the trace must contain the message about hundreds, tens and ones, so rows
// with false also check that nothing of the kind was written.
struct BlockCase {
    std::string number;
    int hundreds, tens, units;
    bool logged;
};

TEST(BlockModel, CountsHundredsTensAndOnesAndLogsWhatItCannotShow) {
    displaytest::AspectScope scope("4X3");
    // 1234 keeps its last three digits, 2, 3 and 4, and the lost thousand is logged. 99.9 counts
    // as 99 and its fraction is dropped without a message. Text that is no number, and empty text,
    // count as zero in each group.
    const std::vector<BlockCase> cases = {
        {"40", 0, 4, 0, false}, {"105", 1, 0, 5, false}, {"17", 0, 1, 7, false},
        {"1234", 2, 3, 4, true}, {"abc", 0, 0, 0, false}, {"", 0, 0, 0, false}, {"99.9", 0, 9, 9, false},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the message caused by 1234 from being found again in
        // the rows after it. It opens before both counts and the constructor, so a message from
        // either is seen.
        engine::core::TraceCapture trace;
        const auto got = Model::counts(c.number);
        EXPECT_EQ(got.hundreds, c.hundreds) << c.number;
        EXPECT_EQ(got.tens, c.tens) << c.number;
        EXPECT_EQ(got.units, c.units) << c.number;
        Model model("", c.number);
        EXPECT_EQ(trace.contains("hundreds, tens and ones only"), c.logged) << c.number;
    }
}

TEST(BlockModel, GroupsStandLeftToRightWithTheirGaps) {
    displaytest::AspectScope scope("4X3HD");
    // The groups keep fixed child indices, 0 for hundreds, 1 for tens and 2 for units, even when
    // one is empty. With 105 the empty tens add neither width nor gap, so the units follow the
    // hundreds after H(60).
    Model onlyHundredsAndUnits("", "105");
    auto hundreds = onlyHundredsAndUnits.getChildAt(0), units = onlyHundredsAndUnits.getChildAt(2);
    EXPECT_DOUBLE_EQ(units->x(), hundreds->width() + H(60));
    // With no hundreds the tens start at 0, and the gap between tens and units is the smaller
    // H(30).
    Model tensAndUnits("", "17");
    auto tens = tensAndUnits.getChildAt(1);
    EXPECT_DOUBLE_EQ(tens->x(), 0);
    EXPECT_DOUBLE_EQ(tensAndUnits.getChildAt(2)->x(), tens->width() + H(30));
    // Cubes stack upwards in columns of five.
    auto cubes = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(tensAndUnits.getChildAt(2));
    ASSERT_EQ(cubes->numChildren(), 7);
    // Cubes are H(40) apart, so the fifth stands four steps, H(160), above the base at H(283). The
    // sixth starts the next column, H(40) to the right and back at the base.
    EXPECT_DOUBLE_EQ(cubes->getChildAt(4)->y(), H(283) - H(160));
    EXPECT_DOUBLE_EQ(cubes->getChildAt(5)->x(), H(40));
    EXPECT_DOUBLE_EQ(cubes->getChildAt(5)->y(), H(283));
}

TEST(PictureCount, DrawsTheOnesDigitInRowsOfFiveAndLogsLargerCounts) {
    displaytest::AspectScope scope("4X3");
    engine::core::TraceCapture trace;
    // Seven pictures make a row of five and a row of two. Index 6 is in the second row, which is
    // why its y is one picture height below H(130).
    ImageDisplay seven("", "7", 2);
    ASSERT_EQ(seven.numChildren(), 7);
    auto last = std::dynamic_pointer_cast<engine::display::MovieClip>(seven.getChildAt(6));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->currentFrame(), 0);  // the test atlas stands in with one frame
    // The clip serves as a still picture, so it must not be left playing.
    EXPECT_FALSE(last->isPlaying());
    EXPECT_DOUBLE_EQ(last->y(), H(130) + last->height());
    // Both displays write to the same trace, so the absence of the message has to be checked
    // before the second display is built.
    EXPECT_FALSE(trace.contains("up to 9"));
    // The ones digit of 10 is 0, so no picture is drawn and the log is the only sign of the larger
    // count.
    ImageDisplay ten("", "10");
    EXPECT_EQ(ten.numChildren(), 0);
    EXPECT_TRUE(trace.contains("up to 9"));
}

TEST(UnderlinedNumber, UnderlinesTheAskedDigit) {
    displaytest::AspectScope scope("4X3");
    // The first argument is a place counted from the right: "0" picks the 6 of 156, at child index
    // 2, and "2" picks the 1, at child index 0.
    Underlined ones("0", "156");
    // Three digits, then the underline spanning the last one's glyph just below it (a dash
    // further down read as a minus).
    ASSERT_EQ(ones.row->numChildren(), 4);
    // Measures the drawn glyph of one digit; the pair i, i + 1 selects child i alone. The
    // underline is compared with this ink, not with the bounds of the text field.
    auto digitInk = [](const Underlined& u, int i) { return NotationDrawing::ink(*u.row, i, i + 1); };
    auto line = std::dynamic_pointer_cast<engine::display::Quad>(ones.row->getChildAt(3));
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->x(), digitInk(ones, 2).x);
    EXPECT_DOUBLE_EQ(line->width(), digitInk(ones, 2).width);
    EXPECT_GT(line->y(), digitInk(ones, 2).bottom());
    EXPECT_LT(line->y(), digitInk(ones, 2).bottom() + H(6));
    Underlined hundreds("2", "156");
    EXPECT_DOUBLE_EQ(hundreds.row->getChildAt(3)->x(), digitInk(hundreds, 0).x);
    // 156 has no place 5, so the row holds its three digits and no underline.
    Underlined outside("5", "156");
    EXPECT_EQ(outside.row->numChildren(), 3);
}

class PanelTest : public testing::Test {};

// The value view beside the question text in the default layout.
std::shared_ptr<StarTextView> valueOf(const InputPanel& panel) {
    // Null stands for a missing holder, for a holder with the text alone, and for a second child
    // of another type. The caller reads each of these as "no value drawn".
    if (!panel.textHolder || panel.textHolder->numChildren() < 2) return nullptr;
    return std::dynamic_pointer_cast<StarTextView>(panel.textHolder->getChildAt(1));
}

// textX is in design units and is converted by the test, while valueY is already scaled. valueX
// receives the right end of the text, X(textX) + H(350), and returns the expected x of the value.
struct DefaultCase {
    std::string text, answer;
    double textX;
    std::function<double(double right)> valueX;  // none: no value drawn
    double valueY;
};

TEST_F(PanelTest, DefaultLayoutPlacesTextAndValueByKeyword) {
    for (const auto& aspect : displaytest::GOLDEN_CLASSES) {
        displaytest::AspectScope scope(aspect);
        // The table is built inside the loop because H(5) is worked out on construction and must
        // use the current aspect. Some offsets go through X and others through H, so keep the
        // helper when copying a row. SEVENTEEN contains EVEN and is placed like the odd-number
        // text, at 80 with no value. SQUARE EQUALS holds two keywords and takes the 20 of SQUARE,
        // not the -10 of EQUALS.
        const std::vector<DefaultCase> cases = {
            {"EQUALS", "7/5", -10, [](double r) { return r - X(180); }, 0},
            {"EQUALS", "12", -10, [](double r) { return r - X(100); }, 0},
            {"EQUALS", "?1,3,4?+?2,1,4?", -10, [](double r) { return r - X(180); }, H(5)},
            {"LESS THAN", "12", 35, [](double r) { return r - H(40); }, 0},
            {"GREATER THAN", "3/4", 35, [](double r) { return r - H(170); }, 0},
            {"MULTIPLES OF", "6", 35, [](double r) { return r - X(40); }, 0},
            {"POP ODD NUMBERS", "5", 80, nullptr, 0},
            {"SEVENTEEN", "5", 80, nullptr, 0},
            {"SQUARE OF", "9", 20, [](double r) { return r - X(50); }, 0},
            {"SQUARE EQUALS", "9", 20, nullptr, 0},
            {"SKIP COUNT BY", "5", 35, [](double r) { return r - X(50); }, 0},
            {"SKIP COUNT BY", "", 35, nullptr, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(aspect + " " + c.text + " / " + c.answer);
            auto panel = InputPanel::create(question("Equivalent", c.text, c.answer));
            EXPECT_DOUBLE_EQ(panel->x(), X(450));
            EXPECT_DOUBLE_EQ(panel->y(), Y(200));
            EXPECT_DOUBLE_EQ(panel->textHolder->getChildAt(0)->x(), X(c.textX));
            auto value = valueOf(*panel);
            // Rows without a value must leave the loop body here, since calling an empty
            // std::function throws.
            if (!c.valueX) {
                EXPECT_FALSE(value);
                continue;
            }
            ASSERT_TRUE(value);
            // For EQUALS with 12 this comes to X(-10) + H(350) - X(100).
            EXPECT_DOUBLE_EQ(value->x(), c.valueX(X(c.textX) + H(350)));
            EXPECT_DOUBLE_EQ(value->y(), c.valueY);
        }
    }
}

TEST_F(PanelTest, TextZoomsInFromDoubleSize) {
    displaytest::AspectScope scope("4X3");
    auto panel = InputPanel::create(question("Equivalent", "EQUALS", "12"));
    EXPECT_DOUBLE_EQ(panel->textHolder->scaleX(), 2);
    EXPECT_DOUBLE_EQ(panel->textHolder->alpha(), 0.2);
    // Twelve steps of 1/60 s make 0.2 s, by which time the zoom must have ended. Nothing moves
    // until the main juggler is advanced, so the starting values above can be read exactly.
    for (int i = 0; i < 12; ++i) engine::anim::Juggler::main().advanceTime(1.0 / 60);
    EXPECT_NEAR(panel->textHolder->scaleX(), 1, 1e-9);
    EXPECT_NEAR(panel->textHolder->alpha(), 1, 1e-9);
    EXPECT_FALSE(panel->touchable());
}

TEST_F(PanelTest, FillTheBlankBoxesStandApartAndShowTheFirstBlank) {
    for (const auto& aspect : displaytest::GOLDEN_CLASSES) {
        displaytest::AspectScope scope(aspect);
        // The commas split the number into five parts, two of them blanks. With the strip at index
        // 0, part n (from zero) is child n + 1, so the blanks are in children 2 and 4.
        auto panel = InputPanel::create(question("FillTheBlank", "FILL", "", "12,_,16,_,20", "Boxes"));
        // The strip, then one box per part.
        ASSERT_EQ(panel->numChildren(), 6);
        for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(panel->getChildAt(1 + i)->x(), X(250) + i * H(150)) << aspect;
        // Child 1 of a box is its text. Only the blank being asked for shows "?"; the later one
        // keeps its "_".
        auto secondText = std::dynamic_pointer_cast<engine::display::TextField>(
            std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(panel->getChildAt(2))->getChildAt(1));
        auto fourthText = std::dynamic_pointer_cast<engine::display::TextField>(
            std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(panel->getChildAt(4))->getChildAt(1));
        EXPECT_EQ(secondText->text(), "?");
        EXPECT_EQ(fourthText->text(), "_");
    }
}

TEST_F(PanelTest, PictureGridIsCappedAtTenByTen) {
    displaytest::AspectScope scope("4X3");
    engine::core::TraceCapture trace;
    // The number reads as rows, then pictures per row: 3,4 gives 12 pictures and the caption "3
    // rows of 4".
    auto panel = InputPanel::create(question("Multiplication", "", "", "3,4", "Image,Image"));
    // Strip, caption, grid.
    ASSERT_EQ(panel->numChildren(), 3);
    auto grid = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(panel->getChildAt(2));
    EXPECT_EQ(grid->numChildren(), 12);
    auto caption = std::dynamic_pointer_cast<engine::display::TextField>(panel->getChildAt(1));
    EXPECT_EQ(caption->text(), "3 rows of 4");
    // The 50 is subtracted after the conversion, so it does not scale with the aspect.
    EXPECT_DOUBLE_EQ(panel->getChildAt(0)->y(), Y(200) - 50);
    EXPECT_FALSE(trace.contains("capped"));

    // Each factor is capped by itself: 3 stays, 400000 becomes 10, and 30 pictures are drawn. The
    // trace is shared with the panel above, so its check for no capping had to come first.
    auto huge = InputPanel::create(question("Multiplication", "", "Sentence", "3,400000", "Image,Image"));
    ASSERT_EQ(huge->numChildren(), 2);  // no caption for sentence bubbles
    // Without the caption the grid moves from index 2 to index 1.
    grid = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(huge->getChildAt(1));
    EXPECT_EQ(grid->numChildren(), 30);
    EXPECT_TRUE(trace.contains("capped at 10 x 10"));

    auto one = InputPanel::create(question("Multiplication", "", "", "1,5", "Image,Image"));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::display::TextField>(one->getChildAt(1))->text(), "1 row of 5");
}

TEST_F(PanelTest, TwoModelsShareTheSmallerScale) {
    displaytest::AspectScope scope("16X9");
    // 23 and 14 need different numbers of blocks, yet both models must get one scale and one y so
    // that their blocks can be compared by size.
    auto panel = InputPanel::create(question("Addition", "", "", "23,14", "Model,Model"));
    // Strip, sign, left model, right model.
    ASSERT_EQ(panel->numChildren(), 4);
    auto left = panel->getChildAt(2), right = panel->getChildAt(3);
    EXPECT_DOUBLE_EQ(left->scaleX(), right->scaleX());
    EXPECT_DOUBLE_EQ(left->y(), right->y());
    // The question has no text of its own, so the strip shows CHOOSE_TEXT. The label lies two
    // containers deep: child 1 of the strip, then child 0 of that.
    EXPECT_EQ(std::dynamic_pointer_cast<engine::display::TextField>(
                  std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(
                      std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(panel->getChildAt(0))->getChildAt(1))
                      ->getChildAt(0))
                  ->text(),
              InputPanel::CHOOSE_TEXT);
}

// The sign sat below the middle of its box, where a minus reads as a blank to fill.
TEST_F(PanelTest, RegressionTheSignStandsInTheMiddleOfItsBox) {
    for (const auto& aspect : displaytest::GOLDEN_CLASSES) {
        displaytest::AspectScope scope(aspect);
        for (const char* mode : {"Subtraction", "Addition", "Compare"}) {
            auto panel = InputPanel::create(question(mode, "COMPARE", "", "45,54", "Number,Number"));
            auto box = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(panel->getChildAt(1));
            ASSERT_TRUE(box) << mode;
            // Child 1 of the box is the sign. Positions are relative to the box, whose middle is
            // at 0, so ink from -8 to 8 would be centred.
            const auto ink = NotationDrawing::ink(*box, 1, 2);
            // Ink with no height at y 0 would pass the centring check below, so the sign must be
            // shown to have been drawn.
            EXPECT_GT(ink.height, 0) << mode;
            EXPECT_NEAR(ink.y + ink.height / 2, 0, 1e-9) << aspect << " " << mode;
        }
    }
}

TEST_F(PanelTest, CompareDrawsNotationBoxesAroundAQuestionMark) {
    displaytest::AspectScope scope("4X3");
    // The comma separates the two sides, so the parts within one notation are joined with ";" to
    // survive the split. The right side, ?1;2;3?, becomes the whole part 1 and the fraction 2/3.
    auto panel = InputPanel::create(question("Compare", "COMPARE", "", "?1;1;3?,?1;2;3?", "Fraction"));
    ASSERT_EQ(panel->numChildren(), 4);
    EXPECT_DOUBLE_EQ(panel->getChildAt(1)->x(), X(520));
    EXPECT_DOUBLE_EQ(panel->getChildAt(1)->y(), Y(440));
    EXPECT_DOUBLE_EQ(panel->getChildAt(2)->x(), X(430));
    EXPECT_DOUBLE_EQ(panel->getChildAt(2)->y(), Y(530));
    EXPECT_DOUBLE_EQ(panel->getChildAt(3)->x(), X(750));
    // Child 3 is the right-hand box, and its notation view is at index 1.
    auto view = std::dynamic_pointer_cast<StarTextView>(
        std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(panel->getChildAt(3))->getChildAt(1));
    ASSERT_TRUE(view);
    // The ";" became ",": a whole part and a fraction.
    auto whole = std::dynamic_pointer_cast<engine::display::TextField>(view->getChildAt(0));
    EXPECT_EQ(whole->text(), "1");
    EXPECT_EQ(whole->color(), 0xFFFFFFu);
}

}  // namespace
