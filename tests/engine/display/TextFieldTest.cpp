/*
 * Checks text layout against a small bitmap font whose metrics are simple enough to work out every
 * expected width and position by hand. The fixture registers the font by name before each test,
 * and the fields refer to it by that name. Results are read from textBounds and fontSizeUsed, so
 * nothing has to be rendered. Shrinking to fit is driven by a table, while alignment, kerning and
 * missing glyphs or fonts have tests of their own.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "engine/core/Trace.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"
#include "engine/gfx/BitmapFont.h"
#include "support/DisplayFixtures.h"

using namespace engine::display;
using engine::gfx::BitmapFont;
using engine::gfx::HAlign;
using engine::gfx::VAlign;

namespace {

// The fixture font "mini": size 10, line height 12, glyphs 8x10 at y offset 1, advance 9.
class TextFieldTest : public testing::Test {
protected:
    // A failed assertion here is fatal, so the test body is skipped instead of running without its
    // font. Nothing takes "mini" out again; each test registers it anew.
    void SetUp() override {
        auto font = BitmapFont::load(testsupport::prepareDisplayFixtures() / "mini.fnt");
        ASSERT_TRUE(font);
        BitmapFont::registerFont("mini", font);
    }
};

}  // namespace

TEST_F(TextFieldTest, CountsWithItsWholeBoxWhileGlyphsAreMeasuredApart) {
    auto box = std::make_shared<DisplayObjectContainer>();
    auto tf = std::make_shared<TextField>(200, 50, "12", "mini", 10, 0xFFFFFF);
    box->addChild(tf);
    tf->setX(10);
    EXPECT_EQ(box->bounds(), (engine::gfx::Rectangle{10, 0, 200, 50}));
    // Two glyphs: 9 + 8 wide, centred in the box; one line of 12 centred vertically.
    auto ink = tf->textBounds();
    // The last glyph counts with its drawn width of 8, not its advance of 9.
    EXPECT_DOUBLE_EQ(ink.width, 17);
    EXPECT_DOUBLE_EQ(ink.height, 10);
    // Centring uses both full advances, 18, and not the 17 of ink, so x is 91. Vertically the line
    // of 12 starts at 19 and the glyph's own offset makes it 20.
    EXPECT_DOUBLE_EQ(ink.x, (200 - 18) / 2.0);
    EXPECT_DOUBLE_EQ(ink.y, (50 - 12) / 2.0 + 1);
}

// The size is the one asked for, and expectedSize is what remains after shrinking, with 1 as the
// floor.
struct FitCase {
    const char* text;
    double boxW, boxH, size;
    double expectedSize;
};

class TextShrink : public TextFieldTest, public testing::WithParamInterface<FitCase> {};

TEST_P(TextShrink, ShrinksUntilItFitsAndNeverGrows) {
    const FitCase& c = GetParam();
    TextField tf(c.boxW, c.boxH, c.text, "mini", c.size);
    tf.setAutoScale(true);
    EXPECT_DOUBLE_EQ(tf.fontSizeUsed(), c.expectedSize) << c.text;
    auto ink = tf.textBounds();
    // At the floor the text may still stick out of its box, so the fit is checked only above it.
    // The small tolerance absorbs rounding in the scaled metrics.
    if (c.expectedSize > 1) {
        EXPECT_LE(ink.right(), c.boxW + 1e-9);
        EXPECT_LE(ink.bottom(), c.boxH + 1e-9);
    }
}

// The scale is the size over the font's own 10, and the expected sizes are whole numbers. For
// "123456", 30 / 54 allows 5.55, which becomes 5. For "11 22", 30 / 18 allows 16.67, which becomes
// 16, and two lines are then 38.4 high in a box of 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextShrink,
    testing::Values(FitCase{"12", 100, 50, 10, 10},       // fits: kept
                    FitCase{"1", 400, 400, 10, 10},       // much room: never enlarged
                    FitCase{"123456", 30, 50, 10, 5},     // 6 advances of 9 scaled into 30: 54*s<=30
                    FitCase{"12", 100, 6, 10, 5},         // line height 12 scaled into 6
                    FitCase{"11 22", 30, 40, 20, 16},     // wraps onto two lines of 18, 24 high: s<=1.67
                    FitCase{"123", 0.5, 0.5, 10, 1}),     // cannot fit: stops at 1
    [](const auto& info) { return caseName(info.param.text, " in ", info.param.boxW, "x", info.param.boxH); });

// Shrinking has to be asked for: by default a text too wide for its box keeps its size and runs
// over.
TEST_F(TextFieldTest, WithoutAutoScaleTheSizeStays) {
    TextField tf(20, 20, "123456", "mini", 10);
    EXPECT_DOUBLE_EQ(tf.fontSizeUsed(), 10);
    EXPECT_GT(tf.textBounds().width, 20);
}

// Alignment places the advance, not the ink: flush right puts x at 91, so the 8-wide glyph ends at
// 99, one short of the edge. The top case gives y 1 from the glyph's offset.
TEST_F(TextFieldTest, AlignmentPlacesTheInk) {
    struct Case {
        HAlign h;
        VAlign v;
        double x, y;
    } cases[] = {{HAlign::Left, VAlign::Top, 0, 1},
                 {HAlign::Right, VAlign::Bottom, 100 - 9, 50 - 12 + 1},
                 {HAlign::Center, VAlign::Center, (100 - 9) / 2.0, (50 - 12) / 2.0 + 1}};
    for (const Case& c : cases) {
        TextField tf(100, 50, "1", "mini", 10);
        tf.setHAlign(c.h);
        tf.setVAlign(c.v);
        EXPECT_DOUBLE_EQ(tf.textBounds().x, c.x);
        EXPECT_DOUBLE_EQ(tf.textBounds().y, c.y);
    }
}

TEST_F(TextFieldTest, KerningAndFontSizeScaleTheLayout) {
    TextField ab(200, 50, "AB", "mini", 20);
    ab.setHAlign(HAlign::Left);
    // At size 20 everything doubles: A advances 18, kerning -2 becomes -4, B is 16 wide.
    EXPECT_DOUBLE_EQ(ab.textBounds().width, 18 - 4 + 16);
    // The bounds were already measured once, so this also checks that the setter makes the field
    // lay itself out again: 30 wide becomes 34.
    ab.setKerning(false);
    EXPECT_DOUBLE_EQ(ab.textBounds().width, 18 + 16);
}

TEST_F(TextFieldTest, MissingGlyphsAreSkippedAndLoggedOnce) {
    engine::core::TraceCapture trace;
    TextField tf(200, 50, "1Z1Z", "mini", 10);
    tf.setHAlign(HAlign::Left);
    // A skipped glyph leaves no gap, so "1Z1Z" measures the same as "11".
    EXPECT_DOUBLE_EQ(tf.textBounds().width, 9 + 8);
    TextField again(200, 50, "Z", "mini", 10);
    // Called only to force the layout, so that a second field meets the same missing glyph. 90 is
    // the character code of Z.
    again.textBounds();
    std::string text = trace.text();
    std::size_t first = text.find("no glyph 90");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("no glyph 90", first + 1), std::string::npos);
}

TEST_F(TextFieldTest, AnUnknownFontDrawsNothingUntilItIsRegistered) {
    engine::core::TraceCapture trace;
    TextField tf(100, 50, "12", "later", 10);
    EXPECT_DOUBLE_EQ(tf.textBounds().width, 0);
    BitmapFont::registerFont("later", BitmapFont::get("mini"));
    // The same field gets its width without being touched, so a failed font lookup must not be
    // remembered. The name is unregistered afterwards to keep it from other tests.
    EXPECT_DOUBLE_EQ(tf.textBounds().width, 17);
    BitmapFont::unregisterFont("later");
}
