/*
 * Covers reading level XML: fetching texts from nodes, turning them into numbers, splitting lists,
 * drawing from range entries such as 1-9 and vetting level names. The range tests swap the random
 * source through ScopedRandom for the enclosing scope, so a scripted value leads to one known
 * number and a seeded source gives repeatable counts. A range entry that does not read yields NaN,
 * a trace message and a higher unreadableDraws count.
 */
#include "maths/LevelXml.h"

#include "engine/core/RandomSource.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"

#include <cmath>
#include <map>
#include <memory>

using zumora::LevelXml;
using engine::core::ScopedRandom;
using engine::core::ScriptedRandom;
using engine::core::SeededRandom;

namespace {

// Nodes are handles into the document, so a caller has to keep the returned document in a variable
// while it uses them.
pugi::xml_document parse(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    return doc;
}

}  // namespace

TEST(LevelXmlText, AbsentEmptyAndNilReadAsEmptyText) {
    auto doc = parse("<data><a/><b nil=\"true\">x</b><c>3, 3</c></data>");
    pugi::xml_node data = doc.child("data");
    EXPECT_EQ(LevelXml::childText(data, "missing"), "");
    EXPECT_EQ(LevelXml::childText(data, "a"), "");
    // The nil mark wins over the x inside the element.
    EXPECT_EQ(LevelXml::childText(data, "b"), "");
    EXPECT_EQ(LevelXml::childText(data, "c"), "3, 3");
}

TEST(LevelXmlText, ElementWithChildrenGivesItsMarkup) {
    auto doc = parse("<question><number><random>1-20</random><type>Multiple</type></number></question>");
    // An element with child elements yields its markup, its own tag included, so reading a nested
    // value takes pathText with the full path.
    EXPECT_EQ(LevelXml::childText(doc.child("question"), "number"),
              "<number><random>1-20</random><type>Multiple</type></number>");
    EXPECT_EQ(LevelXml::pathText(doc.child("question"), {"number", "random"}), "1-20");
}

TEST(LevelXmlText, ChildrenAreFoundUnderTheirOwnParentOnly) {
    // question/type is a display kind; number/type is the operand rule: never mix them up.
    auto doc = parse("<question><number><type>Regrouping</type></number></question>");
    EXPECT_EQ(LevelXml::childText(doc.child("question"), "type"), "");
}

TEST(LevelXmlNumber, WholeTextRules) {
    // Here .5 is a half, whereas EvaluateResult::eval gives 1 for it. Blank text is 0 and not NaN,
    // so it cannot be told from a written 0 afterwards.
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"", 0}, {"   ", 0}, {" 3", 3}, {"3 ", 3}, {"-1", -1}, {"+2", 2}, {"0.91", 0.91}, {".5", 0.5},
        {"5.", 5}, {"1e3", 1000}, {"14075752884840", 14075752884840.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LevelXml::toNumber(c.text), c.expected) << c.text;
    // The C function strtod would accept many of these in whole or in part, such as 0x10, inf or
    // the 1 of 1,2.
    const char* notNumbers[] = {"abc", "1,2", "3/10", "inf", "nan", "Infinity", "0x10", "-", ".", "1e", "1 2", "--1"};
    for (const char* text : notNumbers) EXPECT_TRUE(std::isnan(LevelXml::toNumber(text))) << text;
}

TEST(LevelXmlNumber, CuttingToWholeGivesZeroForNotANumber) {
    // C++ leaves the conversion of NaN or infinity to an integer undefined, so a fixed 0 is
    // expected for both. Finite values are cut towards zero.
    EXPECT_EQ(LevelXml::toWhole(std::nan("")), 0);
    EXPECT_EQ(LevelXml::toWhole(INFINITY), 0);
    EXPECT_EQ(LevelXml::toWhole(2.9), 2);
    EXPECT_EQ(LevelXml::toWhole(-2.9), -2);
}

TEST(LevelXmlSplit, KeepsEmptyEntriesAndBlanks) {
    // Text with n commas gives n + 1 entries, so empty text is one empty entry.
    EXPECT_EQ(LevelXml::split(""), std::vector<std::string>{""});
    EXPECT_EQ(LevelXml::split("20,40,60,80,"), (std::vector<std::string>{"20", "40", "60", "80", ""}));
    EXPECT_EQ(LevelXml::split("3, 3"), (std::vector<std::string>{"3", " 3"}));
}

TEST(LevelXmlRange, DrawIsRoundedWithHalvesUp) {
    // The offset is rounded, not the final value: low + floor(r x (high - low) + 0.5). For 1-9, r
    // = 0.0624 gives the offset 0.4992 and so 1, while 0.0625 gives 0.5 and so 2. For 0.5-2.5 with
    // r = 0 the result stays 0.5.
    struct Case { const char* entry; double r; double expected; };
    const Case cases[] = {
        {"1-9", 0.0, 1}, {"1-9", 0.0624, 1}, {"1-9", 0.0625, 2}, {"1-9", 0.9375, 9}, {"1-9", 0.999, 9},
        {"1-1", 0.7, 1}, {"100-999", 0.5, 550}, {" 2 - 4 ", 0.5, 3}, {"0.5-2.5", 0.0, 0.5},
    };
    for (const Case& c : cases) {
        ScopedRandom scoped(std::make_shared<ScriptedRandom>(std::vector<double>{c.r}));
        EXPECT_EQ(LevelXml::drawRange(c.entry), c.expected) << c.entry << " r=" << c.r;
    }
}

// A range was split at every "-": "-5-3", "5--3" and "5-" all drew from 0 to 5.
TEST(LevelXmlRange, RangeThatDoesNotReadAsTwoNumbersIsRefusedNotGuessed) {
    const char* refused[] = {"-5-3", "5--3", "5-", "-5", "1-20-30", "a-b", "1-9,1-9", "+1-5", "1-inf", " - "};
    for (const char* entry : refused) {
        // A fresh capture per entry keeps an earlier entry's message from satisfying the check.
        engine::core::TraceCapture trace;
        // The counter carries on from entry to entry, so its growth is compared; the three calls
        // below add two to it.
        const std::size_t before = LevelXml::unreadableDraws();
        EXPECT_FALSE(LevelXml::rangeBounds(entry)) << entry;
        EXPECT_TRUE(std::isnan(LevelXml::drawRange(entry))) << entry;
        EXPECT_TRUE(std::isnan(LevelXml::rangeLow(entry))) << entry;
        EXPECT_EQ(LevelXml::unreadableDraws(), before + 2) << entry;
        EXPECT_TRUE(trace.contains("does not read as two numbers")) << entry;
    }
    EXPECT_EQ(LevelXml::rangeBounds("3-12"), std::make_pair(3.0, 12.0));
    const std::size_t before = LevelXml::unreadableDraws();
    ScopedRandom scoped(std::make_shared<ScriptedRandom>(std::vector<double>{0.5}));
    // The offset 0.5 x 9 = 4.5 rounds to 5, and 3 + 5 = 8.
    EXPECT_EQ(LevelXml::drawRange("3-12"), 8);
    EXPECT_EQ(LevelXml::drawRange("7"), 7);
    EXPECT_EQ(LevelXml::unreadableDraws(), before);
}

TEST(LevelXmlRange, FixedEntryTakesNoDraw) {
    // The pointer is kept so that draws() can be read later. Scripts for generators rely on this
    // rule: they hold no value for a fixed entry.
    auto scripted = std::make_shared<ScriptedRandom>(std::vector<double>{0.5});
    ScopedRandom scoped(scripted);
    EXPECT_EQ(LevelXml::drawRange("80"), 80);
    EXPECT_EQ(scripted->draws(), 0u);
    EXPECT_TRUE(std::isnan(LevelXml::drawRange("a-b")));
    EXPECT_EQ(LevelXml::rangeLow("20-99"), 20);
}

TEST(LevelXmlRange, EndsComeHalfAsOftenAsInnerValues) {
    // The offset 100r rounds to 0 from [0, 0.5) and to 100 from [99.5, 100), half the width that
    // an inner number gets, hence 0.005 against 0.01. The fixed seed keeps the counts repeatable.
    ScopedRandom scoped(std::make_shared<SeededRandom>(7));
    std::map<double, int> counts;
    const int draws = 160000;
    for (int i = 0; i < draws; ++i) ++counts[LevelXml::drawRange("0-100")];
    ASSERT_EQ(counts.size(), 101u);
    EXPECT_NEAR(counts[0] / double(draws), 0.005, 0.001);
    EXPECT_NEAR(counts[100] / double(draws), 0.005, 0.001);
    EXPECT_NEAR(counts[50] / double(draws), 0.01, 0.0015);
}

// Level file names come from progress files and from the content service: only display
// numbers name a file, anything that could reach another file or folder does not.
TEST(LevelXmlFileName, OnlyDisplayNumbersNameALevelFile) {
    for (const char* name : {"1", "1.1", "10.2", "1.2.3", "0.0"}) EXPECT_TRUE(LevelXml::isLevelFileName(name)) << name;
    // The last name consists of digits alone and is refused at 33 characters, so the length is
    // bounded too.
    for (const char* name : {"", ".", "1.", ".1", "1..2", "../x", "..", "1.2/../../x", "a/b", "a\\b", "1.1.xml", "1 .1",
                             "-1", "1e3", "x1", "123456789012345678901234567890123"})
        EXPECT_FALSE(LevelXml::isLevelFileName(name)) << name;
    // The explicit length keeps the null character and the text after it. Built from the pointer
    // alone, the view would end at 1, which is a valid name.
    EXPECT_FALSE(LevelXml::isLevelFileName(std::string_view("1\0.1", 4)));
}
