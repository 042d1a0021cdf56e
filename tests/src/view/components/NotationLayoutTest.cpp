// Golden layouts of the notation drawn outside the bubble: where each piece of a fraction,
// mixed number, expression or label goes, in the 4:3, wide and high-density classes.
#include <functional>

#include <gtest/gtest.h>

#include "support/DisplayTestSupport.h"
#include "view/display/starHelper.h"
#include "view/components/StarTextView.h"
#include "view/components/TextView.h"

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

bool hd() { return starHelper::isHD(); }

// The view is built with FW, yet the rows that name FWHD expect that font for their piece all the
// same.
constexpr const char* FW = "dimboFW";
constexpr const char* FWHD = "dimboFWHD";

// A fraction as the panel's fraction routine draws it at (x, y).
std::vector<Piece> notationFraction(const std::string& n, const std::string& d, double x, double y) {
    // Every fraction here is drawn at size 20, with the bar H(11) and the denominator H(40) below
    // the numerator. Numerator, bar and denominator come in the order the view draws them, since
    // the test compares by index.
    return {textPiece(n, x, y, 120, 100, 20), barPiece(x - H(20), y + H(11)), textPiece(d, x, y + H(40), 120, 100, 20)};
}
// The width the fraction routine returns, with the bar picture being 1 unit wide here (the
// tests draw without the atlas): the bar never beats a numerator of one glyph or more.
double fractionWidth(const std::string& n, const std::string& d) {
    // A tie goes to the denominator: "1/2" gives one glyph at H(20) and "100/101" gives three.
    // H(10) comes off just when the numerator is strictly longer.
    const double nw = glyphs(int(n.size()), H(20)), dw = glyphs(int(d.size()), H(20));
    return nw > dw ? nw - H(10) : dw;
}

// One row: the text and mechanic given to the view, and a function for the expected pieces. It is
// a function because H, X, Y and hd() must be read under the test's aspect class, not when the
// table is built.
struct NotationForm {
    const char* name;
    std::string text, mechanic;
    std::function<std::vector<Piece>()> expected;
};

const std::vector<NotationForm>& notationForms() {
    static const std::vector<NotationForm> all = {
        {"PlainFraction", "3/4", "", [] { return notationFraction("3", "4", hd() ? -10 : 0, -Y(20)); }},
        {"FractionOverASum", "3/4+2", "", [] { return notationFraction("3", "4+2", hd() ? -10 : 0, -Y(20)); }},
        {"SumOfFractions", "1/2+1/2", "",
         [] {
             // The sign's place follows from the width of the left fraction, here one glyph, less
             // H(45).
             const double opX = fractionWidth("1", "2") - H(45);
             return displaytest::expression(notationFraction("1", "2", -H(30), Y(8) - H(25)),
                                            textPiece("+", opX, Y(8) + H(25) / 2 - Y(20), 50, 100, 25),
                                            [](double x) { return notationFraction("1", "2", x + H(35), Y(8) - H(25)); });
         }},
        {"LongFractionsSplitAtThePlus", "100/101+102/103", "",
         [] {
             // With three glyphs in the left fraction the sign moves right by two glyphs' width
             // compared with "1/2", and the right fraction stands H(55) from the given x where the
             // short form has H(35).
             const double opX = fractionWidth("100", "101") - H(45);
             return displaytest::expression(notationFraction("100", "101", -H(30), Y(8) - H(25)),
                                            textPiece("+", opX, Y(8) + H(25) / 2 - Y(20), 50, 100, 25),
                                            [](double x) { return notationFraction("102", "103", x + H(55), Y(8) - H(25)); });
         }},
        {"SumThenFractionIsWrittenOutWhole", "1+2+3/4", "",
         // Split at the "+" it has three operands, more than the expression form draws.
         [] { return std::vector<Piece>{textPiece("1+2+3/4", 0, 0, 300, 50, 25)}; }},
        {"ParenthesisedNumerator", "(2+3)/5", "", [] { return notationFraction("(2+3)", "5", 0, Y(8) - H(25)); }},
        {"MixedNumber", "?2,1,5?", "",
         [] { return join({{textPiece("2", -H(20), -H(5), 70, 100, 25, FWHD)}, notationFraction("1", "5", -H(20) + X(30), -H(5) - Y(15))}); }},
        {"MixedNumberWithTwoDigitWhole", "?12,1,5?", "",
         [] { return join({{textPiece("12", -H(20), -H(5), 70, 100, 25, FWHD)}, notationFraction("1", "5", -H(20) + X(40), -H(5) - Y(15))}); }},
        {"MixedNumberPlusFraction", "?1,3,4?+2/3", "",
         [] {
             // The x handed to the right fraction is ignored: its place is fixed at X(110) from
             // the whole part, however wide the first fraction is.
             return displaytest::expression(
                 join({{textPiece("1", -H(20), -H(5), 70, 100, 25, FWHD)}, notationFraction("3", "4", -H(20) + X(30), -H(5) - Y(15))}),
                 textPiece("+", H(50), 0, 70, 100, 25), [](double) { return notationFraction("2", "3", -H(20) + X(110), -H(5) - Y(15)); });
         }},
        {"SumOfMixedNumbers", "?1,2,3?+?2,1,5?", "",
         [] {
             // Nine pieces in drawing order: whole, fraction, sign, whole, fraction. Just the
             // first whole part names FWHD, and both fractions are raised by Y(20), where a single
             // mixed number has Y(15).
             return join({{textPiece("1", -H(20), -H(5), 70, 100, 25, FWHD)}, notationFraction("2", "3", -H(20) + X(30), -H(5) - Y(20)),
                          {textPiece("+", H(50), -H(5), 70, 100, 25), textPiece("2", H(80), -H(5), 70, 100, 25)},
                          notationFraction("1", "5", H(80) + X(30), -H(5) - Y(20))});
         }},
        {"SpacedText", "3 x 4", "",
         [] {
             // The pieces are spaced X(35) apart from a start at -X(40), which puts them at -40,
             // -5 and 30 in X units whatever their text.
             return std::vector<Piece>{textPiece("3", -X(40), 0, 50, 100, 25), textPiece("x", -X(40) + X(35), 0, 100, 100, 25),
                                       textPiece("4", -X(40) + 2 * X(35), 0, 50, 100, 25)};
         }},
        {"PlainNumber", "12", "", [] { return std::vector<Piece>{textPiece("12", 0, 0, 300, 50, 25)}; }},
        {"DivisionSignIsOneGlyphRun", "6@3", "", [] { return std::vector<Piece>{textPiece("6@3", 0, 0, 300, 50, 25)}; }},
        {"ShortLineLabel", "5", "linePop",
         [] { return std::vector<Piece>{textPiece("5", -H(2) - (hd() ? 8 : 0), 0, 100, 60, 120, FWHD)}; }},
        {"MiddleLineLabel", "125", "linePop",
         [] { return std::vector<Piece>{textPiece("125", -H(2) - (hd() ? 8 : 0), 0, 100, 40, 100)}; }},
        {"LongLineLabel", "156800", "linePop",
         [] { return std::vector<Piece>{textPiece("156800", -H(2) - (hd() ? 8 : 0), 0, 110, 40, 80)}; }},
        {"LineLabelFractionSum", "1/2+1/4", "linePop",
         [] {
             // Under linePop both the left fraction and the sign depend on the high-density class,
             // unlike in the plain sum of fractions.
             const double op1X = hd() ? -H(40) : -H(35);
             const double opX = fractionWidth("1", "2") - (hd() ? X(55) : X(45));
             return displaytest::expression(notationFraction("1", "2", op1X, Y(8) - H(25)),
                                            textPiece("+", opX, Y(8) + H(25) / 2 - Y(20), 50, 100, 25),
                                            [](double x) { return notationFraction("1", "4", x + X(30), Y(8) - Y(25)); });
         }},
        {"LineLabelNumberPlusFraction", "2+1/4", "linePop",
         [] {
             // The left operand is a plain number, so its own width, one glyph at H(25), takes the
             // place of the fraction width in finding the sign.
             const double w = glyphs(1, H(25));
             const double opX = w - (hd() ? X(30) : H(40));
             // The number is written out as a full Piece because its box and size scale with H and
             // it is aligned left, while the other rows give plain numbers to textPiece.
             return displaytest::expression({{"2", -H(5) + X(10), Y(8) - H(25) + Y(15), H(100), H(60), H(25), FW, 'l'}},
                                            textPiece("+", opX, Y(8) + H(25) / 2 - Y(20), 50, 100, 25),
                                            [](double x) { return notationFraction("1", "4", x + X(30), Y(8) - Y(25)); });
         }},
        {"EmptyTextDrawsNothing", "", "", [] { return std::vector<Piece>{}; }},
        {"FourSlashesWithAnotherOperatorAreWrittenOutWhole", "1+2/3/4/5", "",
         [] { return std::vector<Piece>{textPiece("1+2/3/4/5", 0, 0, 300, 50, 25)}; }},
        {"ThreeSlashFractionIsWrittenOutWhole", "1/2/3", "",
         [] { return std::vector<Piece>{textPiece("1/2/3", 0, 0, 300, 50, 25)}; }},
        {"FourSpacedPiecesAreWrittenOutWhole", "3 x 4 = 12", "",
         [] { return std::vector<Piece>{textPiece("3 x 4 = 12", 0, 0, 300, 50, 25)}; }},
    };
    return all;
}

// The parameters are the aspect class and a row number in notationForms().
class NotationLayout : public testing::TestWithParam<std::tuple<std::string, std::size_t>> {};

TEST_P(NotationLayout, PiecesStandWhereTheTableSays) {
    const auto& [aspect, index] = GetParam();
    // Must stand before the view is built and before the expected pieces are worked out, or the
    // two could be laid out for different classes.
    displaytest::AspectScope scope(aspect);
    const NotationForm& form = notationForms()[index];
    // The mechanic chooses between layouts for the same kind of text: "1/2+1/4" under linePop is
    // placed differently from "1/2+1/2" with no mechanic.
    StarTextView view(form.text, "dimboFW", form.mechanic);
    const auto got = displaytest::pieces(view);
    const auto want = form.expected();
    // Stops the test before the loop can index past a shorter list. For the empty text both counts
    // are 0 and the loop does not run.
    ASSERT_EQ(got.size(), want.size()) << form.text;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(form.text + " piece " + std::to_string(i) + " '" + want[i].text + "'");
        EXPECT_EQ(got[i].text, want[i].text);
        // Positions are sums of scaled offsets that the view may add up in another order, so a
        // tiny difference is allowed.
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        // The bar has a position but no text properties, so the remaining checks do not apply to
        // it.
        if (want[i].text == "|bar|") continue;
        EXPECT_DOUBLE_EQ(got[i].boxW, want[i].boxW);
        EXPECT_DOUBLE_EQ(got[i].boxH, want[i].boxH);
        EXPECT_DOUBLE_EQ(got[i].size, want[i].size);
        EXPECT_EQ(got[i].font, want[i].font);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, NotationLayout,
                         testing::Combine(testing::ValuesIn(displaytest::GOLDEN_CLASSES),
                                          testing::Range<std::size_t>(0, notationForms().size())),
                         [](const auto& info) {
                             // The row's name stands in for its text, because characters such as
                             // "/" or "?" are not allowed in a test name.
                             return std::string(notationForms()[std::get<1>(info.param)].name) + "_" +
                                    displaytest::goldenClassName(std::get<0>(info.param));
                         });

TEST(NotationView, TintsEveryPieceAndMarksTheSinglePiece) {
    displaytest::AspectScope scope("4X3");
    StarTextView yellow("12");
    ASSERT_TRUE(yellow.inputTxt);
    // No colour was passed, so this is the default tint.
    EXPECT_EQ(yellow.inputTxt->color(), 0xFFFB8Du);
    EXPECT_EQ(yellow.inputTxt->hAlign(), engine::gfx::HAlign::Left);
    StarTextView white("3/4", "dimboFW", "", 25, 0xFFFFFF);
    // inputTxt is for text with one main piece. A fraction has none, so the pointer is empty and
    // the numerator has to be fetched as the first child.
    EXPECT_FALSE(white.inputTxt);
    auto numerator = std::dynamic_pointer_cast<engine::display::TextField>(white.getChildAt(0));
    ASSERT_TRUE(numerator);
    EXPECT_EQ(numerator->color(), 0xFFFFFFu);
    StarTextView spaced("3 x 4");
    // Spaced text has three pieces, and inputTxt points to the first of them.
    EXPECT_EQ(spaced.inputTxt, spaced.getChildAt(0));
}

// sym is empty when the text holds no operator, and len is then 0. In the cases below len equals
// the number of different operators, not of all operators: "10-2-5" has two signs but gives 1.
struct SplitCase {
    std::string text;
    std::optional<std::string> sym;
    int len;
};

TEST(OperatorFinder, PicksTheOperatorBeforeTheLastOne) {
    // With one operator, that one is picked. "1/2+3/4" has "/", "+", "/", so the one before the
    // last is "+". "3/4+2" gives "/", which fits the layout row that draws 3 over "4+2".
    const std::vector<SplitCase> cases = {
        {"1/2+3/4", "+", 2},          {"2x3/4", "x", 2},  {"3/4+2", "/", 2},        {"-5", "-", 1},
        {"10-2-5", "-", 1},           {"100/101+102/103", "+", 2}, {"12", std::nullopt, 0}, {"", std::nullopt, 0},
        {"1/2@3/4", "@", 2},          {"6@3", "@", 1},    {"25%", "%", 1},          {"1+2+3/4", "+", 2},
    };
    for (const auto& c : cases) {
        const auto got = TextView::getSplitChar(c.text);
        // The text is added to the message because all cases share this loop and a failure would
        // not show which one it was.
        EXPECT_EQ(got.sym, c.sym) << c.text;
        EXPECT_EQ(got.len, c.len) << c.text;
    }
}

}  // namespace
