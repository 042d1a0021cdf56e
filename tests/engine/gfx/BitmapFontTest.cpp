/*
 * Checks fonts loaded from files, parsed from a string in memory, and looked up by registered
 * name. Glyphs and kerning are read from the resulting font by character, and a missing or
 * unreadable font comes back as null with a log message. A font whose page picture is refused
 * still loads, so its glyphs keep their metrics but have no texture.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Trace.h"
#include "engine/gfx/BitmapFont.h"
#include "support/DisplayFixtures.h"

using namespace engine::gfx;

TEST(BitmapFont, ParsesGlyphsKerningAndLineHeightFromTheFixture) {
    auto dir = testsupport::prepareDisplayFixtures();
    auto font = BitmapFont::load(dir / "mini.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "mini");
    EXPECT_DOUBLE_EQ(font->size(), 10);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 12);
    const auto* one = font->glyph('1');
    // glyph() hands back a pointer, so it is tested before its fields are read.
    ASSERT_TRUE(one);
    EXPECT_EQ(one->region, (Rectangle{10, 0, 8, 10}));
    EXPECT_DOUBLE_EQ(one->yOffset, 1);
    EXPECT_DOUBLE_EQ(one->xAdvance, 9);
    ASSERT_TRUE(one->texture);
    const auto* space = font->glyph(' ');
    ASSERT_TRUE(space);
    EXPECT_FALSE(space->texture);  // blank glyphs only advance
    EXPECT_DOUBLE_EQ(font->kerning('A', 'B'), -2);
    // Kerning depends on order: A then B moves closer by 2, B then A not at all.
    EXPECT_DOUBLE_EQ(font->kerning('B', 'A'), 0);
}

// The quotes keep "Big Round" in one piece, the size of -20 is taken as 20, and the carriage
// return must not spoil the last value on a line.
TEST(BitmapFont, QuotedValuesWithSpacesAndCrLfLinesParse) {
    auto font = BitmapFont::parse("info face=\"Big Round\" size=-20\r\ncommon lineHeight=24\r\n"
                                  "char id=65 x=0 y=0 width=0 height=0 xoffset=1 yoffset=2 xadvance=11 page=0\r\n",
                                  {});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "Big Round");
    EXPECT_DOUBLE_EQ(font->size(), 20);
    EXPECT_DOUBLE_EQ(font->glyph('A')->xAdvance, 11);
}

TEST(BitmapFont, BadFontsGiveNothingAndAreLoggedOnce) {
    auto dir = testsupport::prepareDisplayFixtures();
    engine::core::writeFileAtomic(dir / "junk.fnt", "this is not a font\n");
    engine::core::writeFileAtomic(dir / "escape.fnt",
                                  "info face=\"x\" size=10\npage id=0 file=\"../../x.png\"\n"
                                  "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n");
    for (const char* name : {"absent.fnt", "junk.fnt"}) {
        // Forgets which once-only messages were already written, so that an earlier report cannot
        // silence the one expected here. It runs per file, before the two loads that must share
        // one message.
        engine::core::Trace::resetOnce();
        engine::core::TraceCapture trace;
        EXPECT_EQ(BitmapFont::load(dir / name), nullptr) << name;
        EXPECT_EQ(BitmapFont::load(dir / name), nullptr) << name;
        auto text = trace.text();
        auto first = text.find(name);
        ASSERT_NE(first, std::string::npos) << name;
        EXPECT_EQ(text.find(name, first + 1), std::string::npos) << name;
    }
    // A page outside the font's folder is never read; the glyphs stay, without pictures.
    engine::core::TraceCapture trace;
    auto escaped = BitmapFont::load(dir / "escape.fnt");
    // The info and char lines are sound and only the page path is refused, so the font itself must
    // exist.
    ASSERT_TRUE(escaped);
    EXPECT_FALSE(escaped->glyph('A')->texture);
    EXPECT_TRUE(trace.contains("no usable page"));
}

TEST(BitmapFont, UnknownRegisteredNameIsNothing) {
    engine::core::TraceCapture trace;
    EXPECT_EQ(BitmapFont::get("never-registered"), nullptr);
    EXPECT_TRUE(trace.contains("never-registered"));
}
