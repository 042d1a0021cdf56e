/*
 * Checks how a question object reads its fields, bubbles and derived values out of an item's XML.
 * Each test writes just the children of the question element, lets build wrap them in an item with
 * IID 42, and then inspects the public fields. What gets derived depends on the mode, mechanic
 * type and ordering given, so those elements decide which path the constructor takes.
 */
#include "model/vo/QuestionVO.h"

#include "engine/core/Trace.h"

#include <gtest/gtest.h>

using zumora::QuestionVO;

namespace {

// An item with the given children of its question element.
QuestionVO build(const std::string& questionChildren, const std::string& itemExtra = "") {
    // The document dies when build returns, so the question has to copy its texts out of the nodes
    // instead of keeping handles to them.
    pugi::xml_document doc;
    std::string xml = "<item><IID>42</IID>" + itemExtra + "<data><question>" + questionChildren +
                      "</question></data></item>";
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return QuestionVO(doc.child("item"));
}

std::vector<std::string> values(const QuestionVO& q) {
    std::vector<std::string> out;
    for (const auto& b : q.bubbles) out.push_back(b->value());
    return out;
}

}  // namespace

TEST(QuestionVOFixed, CopiesFieldsAndBubblesInOrder) {
    QuestionVO q = build(
        "<text>Pop Odd Numbers</text><mode>Equivalent</mode><mechanicType>Mcq</mechanicType>"
        "<answer>4/5</answer><quesTime>20</quesTime><difficulty>-1</difficulty><discrimination>2</discrimination>"
        "<bubbles type=\"array\"><bubble><value>8/10</value><type>blueBubble</type></bubble>"
        "<bubble><value>3/10</value><type>pinkBubble</type><eval>0.3</eval></bubble></bubbles>");
    // The text comes out in capitals, the form in which the OddEven judging cases give it.
    EXPECT_EQ(q.qtext, "POP ODD NUMBERS");
    EXPECT_EQ(q.qmode, "Equivalent");
    EXPECT_EQ(q.answer, "4/5");
    EXPECT_EQ(q.itemID, "42");
    EXPECT_EQ(q.quesTime, "20");
    EXPECT_EQ(q.difficulty, -1);
    EXPECT_EQ(q.discrimination, 2);
    EXPECT_EQ(q.labelFlag, 0);
    EXPECT_FALSE(q.randomPositioning.has_value());
    ASSERT_EQ(q.bubbles.size(), 2u);
    EXPECT_EQ(q.bubbles[0]->value(), "8/10");
    EXPECT_EQ(q.bubbles[0]->type(), "blueBubble");
    // The first bubble has no eval element, which reads as empty text.
    EXPECT_EQ(q.bubbles[0]->eval, "");
    EXPECT_EQ(q.bubbles[1]->eval, "0.3");
    EXPECT_FALSE(q.bubbles[1]->result());
}

TEST(QuestionVOFixed, ChartItemDerivesItsDigit) {
    struct Case { const char* number; const char* answer; const char* eval; };
    const Case cases[] = {
        {"3045", "1", "4"}, {"3045", "", "5"}, {"3045", "3", "3"},
        // A place outside the number asks for no digit at all, never a byte beside the text.
        {"3045", "4", ""}, {"3045", "-1", ""}, {"3045", "abc", ""}, {"", "0", ""},
    };
    for (const Case& c : cases) {
        std::string children = std::string("<mode>Chart</mode><number>") + c.number + "</number>";
        // Places count from 0 at the right: place 1 of 3045 is 4 and place 3 is 3. An empty answer
        // leaves the element out altogether, and the item then takes place 0, which is 5.
        if (*c.answer) children += std::string("<answer>") + c.answer + "</answer>";
        EXPECT_EQ(build(children).eval, c.eval) << c.number << " / " << c.answer;
    }
}

TEST(QuestionVOFixed, EndPointsAndGuides) {
    QuestionVO line = build("<mechanicType>LinePop</mechanicType><endpts>0,10</endpts><fpos>20,40,60,80,</fpos>");
    EXPECT_EQ(line.leftEndPoint, "0");
    EXPECT_EQ(line.rightEndPoint, "10");
    EXPECT_EQ(line.guides, "20,40,60,80,");
    // The trailing comma opens a fifth, empty entry, so code that walks the guides has to expect
    // one.
    EXPECT_EQ(line.guideArr, (std::vector<std::string>{"20", "40", "60", "80", ""}));

    QuestionVO bare = build("<mechanicType>LinePop</mechanicType>");
    EXPECT_EQ(bare.leftEndPoint, "");
    EXPECT_EQ(bare.rightEndPoint, "");
    // Absent guides still split into one empty entry, not into an empty list.
    EXPECT_EQ(bare.guideArr, std::vector<std::string>{""});
}

TEST(QuestionVOFixed, GridItemListsTheFirstBubblesValues) {
    QuestionVO q = build(
        "<mode>Equivalent</mode><mechanicType>SkipCounting</mechanicType><ordering>grid</ordering>"
        "<bubbles type=\"array\"><bubble><value>1/2,2/4,3/5</value><type>redBubble</type><eval>x</eval></bubble>"
        "<bubble><value>ignored</value><type>blueBubble</type></bubble></bubbles>");
    // The first bubble acts as a template: its value is split at the commas into one bubble each,
    // and its type and eval are repeated on all three.
    EXPECT_EQ(values(q), (std::vector<std::string>{"1/2", "2/4", "3/5"}));
    for (const auto& b : q.bubbles) {
        EXPECT_EQ(b->type(), "redBubble");
        EXPECT_EQ(b->eval, "x");
    }
}

TEST(QuestionVOFixed, GridItemWithoutBubbleSourceGetsNoBubblesAndIsLogged) {
    // The capture has to exist before build, because the message is written while the question is
    // constructed.
    engine::core::TraceCapture trace;
    QuestionVO q = build("<mode>Equivalent</mode><mechanicType>Sorting</mechanicType><ordering>grid</ordering>");
    EXPECT_TRUE(q.bubbles.empty());
    EXPECT_TRUE(trace.contains("grid item 42"));
}

TEST(QuestionVOFixed, FixedItemWithoutBubblesHasNone) {
    EXPECT_TRUE(build("<mode>Addition</mode><mechanicType>Mcq</mechanicType>").bubbles.empty());
}

TEST(QuestionVOBubbles, TakenComparesTexts) {
    QuestionVO q = build("<mode>Multiple</mode>");
    q.addBubble("4");
    EXPECT_TRUE(q.hasBubble("4"));
    // 4 and 4.0 count as different bubbles although their values are equal.
    EXPECT_FALSE(q.hasBubble("4.0"));
    EXPECT_EQ(q.bubbles[0]->type(), "greenBubble");
    EXPECT_EQ(q.bubbles[0]->eval, "");
}
