/*
 * Builds question records from small XML items and checks what ends up in them: fields copied from
 * the markup, values derived from it, and the bubbles offered as choices. One helper wraps
 * question children in a whole item, and a second builds on it by adding a number element for
 * items whose figures are drawn. Tests that depend on draws install a seeded or scripted random
 * source before building, because the numbers are drawn during the build. Trace captures are
 * likewise created first, so that messages logged by the build are caught.
 */
#include "maths/questions/QuestionBuilder.h"

#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

using zumora::QuestionVO;

namespace {

// An item with the given children of its question element.
QuestionVO build(const std::string& questionChildren, const std::string& itemExtra = "") {
    // The document is local and dies on return, so the tests read a record whose source XML no
    // longer exists. Anything a record keeps from the item must therefore be its own copy.
    pugi::xml_document doc;
    std::string xml = "<item><IID>42</IID>" + itemExtra + "<data><question>" + questionChildren +
                      "</question></data></item>";
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return zumora::QuestionBuilder::build(doc.child("item"));
}

std::vector<std::string> values(const QuestionVO& q) {
    std::vector<std::string> out;
    for (const auto& b : q.bubbles) out.push_back(b->value());
    return out;
}

}  // namespace

// The title is put in upper case while the mode and answer keep their spelling. The item number
// comes from IID, which sits outside the question element, and an item without a position leaves
// randomPositioning unset rather than empty.
TEST(QuestionVOFixed, CopiesFieldsAndBubblesInOrder) {
    QuestionVO q = build(
        "<text>Pop Odd Numbers</text><mode>Equivalent</mode><mechanicType>Mcq</mechanicType>"
        "<answer>4/5</answer><quesTime>20</quesTime><difficulty>-1</difficulty><discrimination>2</discrimination>"
        "<bubbles type=\"array\"><bubble><value>8/10</value><type>blueBubble</type></bubble>"
        "<bubble><value>3/10</value><type>pinkBubble</type><eval>0.3</eval></bubble></bubbles>");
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
    // The first bubble has no eval element, which reads as an empty string; the second shows that
    // a given one is copied.
    EXPECT_EQ(q.bubbles[0]->eval, "");
    EXPECT_EQ(q.bubbles[1]->eval, "0.3");
    EXPECT_FALSE(q.bubbles[1]->result());
}

// For a chart item the answer is a place counted from the right, starting at 0, and eval becomes
// the digit found there. In 3045, place 1 holds 4 and place 3 holds 3; with no answer the place is
// 0, which gives 5.
TEST(QuestionVOFixed, ChartItemDerivesItsDigit) {
    struct Case { const char* number; const char* answer; const char* eval; };
    const Case cases[] = {
        {"3045", "1", "4"}, {"3045", "", "5"}, {"3045", "3", "3"},
        // A place outside the number asks for no digit at all, never a byte beside the text.
        {"3045", "4", ""}, {"3045", "-1", ""}, {"3045", "abc", ""}, {"", "0", ""},
    };
    for (const Case& c : cases) {
        std::string children = std::string("<mode>Chart</mode><number>") + c.number + "</number>";
        // An empty answer leaves the element out altogether, so that row covers an item with no
        // answer element, not one with an empty element.
        if (*c.answer) children += std::string("<answer>") + c.answer + "</answer>";
        EXPECT_EQ(build(children).eval, c.eval) << c.number << " / " << c.answer;
    }
}

// Endpoints are split at the comma, while the guide text is kept whole and also split into a list.
// The trailing comma in "20,40,60,80," yields a fifth, empty entry, and an item with no guides
// still has a list of one empty string, so code walking guideArr must expect blanks.
TEST(QuestionVOFixed, EndPointsAndGuides) {
    QuestionVO line = build("<mechanicType>LinePop</mechanicType><endpts>0,10</endpts><fpos>20,40,60,80,</fpos>");
    EXPECT_EQ(line.leftEndPoint, "0");
    EXPECT_EQ(line.rightEndPoint, "10");
    EXPECT_EQ(line.guides, "20,40,60,80,");
    EXPECT_EQ(line.guideArr, (std::vector<std::string>{"20", "40", "60", "80", ""}));

    QuestionVO bare = build("<mechanicType>LinePop</mechanicType>");
    EXPECT_EQ(bare.leftEndPoint, "");
    EXPECT_EQ(bare.rightEndPoint, "");
    EXPECT_EQ(bare.guideArr, std::vector<std::string>{""});
}

// In a grid item the first bubble acts as a template: its value is split at the commas into one
// bubble per part, and its type and eval are repeated on the resulting bubbles. "1/2,2/4,3/5"
// gives three bubbles, and the second bubble element adds nothing.
TEST(QuestionVOFixed, GridItemListsTheFirstBubblesValues) {
    QuestionVO q = build(
        "<mode>Equivalent</mode><mechanicType>SkipCounting</mechanicType><ordering>grid</ordering>"
        "<bubbles type=\"array\"><bubble><value>1/2,2/4,3/5</value><type>redBubble</type><eval>x</eval></bubble>"
        "<bubble><value>ignored</value><type>blueBubble</type></bubble></bubbles>");
    EXPECT_EQ(values(q), (std::vector<std::string>{"1/2", "2/4", "3/5"}));
    for (const auto& b : q.bubbles) {
        EXPECT_EQ(b->type(), "redBubble");
        EXPECT_EQ(b->eval, "x");
    }
}

// Without a first bubble there is no template to split, so the list stays empty and the log names
// the item by its IID, here 42, which is how a bad level entry can be found.
TEST(QuestionVOFixed, GridItemWithoutBubbleSourceGetsNoBubblesAndIsLogged) {
    engine::core::TraceCapture trace;
    QuestionVO q = build("<mode>Equivalent</mode><mechanicType>Sorting</mechanicType><ordering>grid</ordering>");
    EXPECT_TRUE(q.bubbles.empty());
    EXPECT_TRUE(trace.contains("grid item 42"));
}

// Outside a grid, missing bubbles are simply an empty list.
TEST(QuestionVOFixed, FixedItemWithoutBubblesHasNone) {
    EXPECT_TRUE(build("<mode>Addition</mode><mechanicType>Mcq</mechanicType>").bubbles.empty());
}

// Bubbles are compared as text, so "4" and "4.0" count as different although they are the same
// number. Generators that must avoid duplicates therefore depend on writing equal numbers the same
// way. A bubble added by value alone gets the green type and an empty eval.
TEST(QuestionVOBubbles, TakenComparesTexts) {
    QuestionVO q = build("<mode>Multiple</mode>");
    q.addBubble("4");
    EXPECT_TRUE(q.hasBubble("4"));
    EXPECT_FALSE(q.hasBubble("4.0"));
    EXPECT_EQ(q.bubbles[0]->type(), "greenBubble");
    EXPECT_EQ(q.bubbles[0]->eval, "");
}

namespace {

// A generated item: question children plus number children.
QuestionVO generated(const std::string& mode, const std::string& mechanic, const std::string& numberChildren,
                     const std::string& more = "") {
    return build("<text>Pick</text><mode>" + mode + "</mode><mechanicType>" + mechanic + "</mechanicType>" + more +
                 "<number>" + numberChildren + "</number>");
}

}  // namespace

// A grid odd/even item draws one starting number from its range and counts up from there, so a
// start of 20 runs to 35, past the end of the declared 1-20. The title is replaced by the odd or
// the even wording, whichever the build picked.
TEST(QuestionVODispatch, GridOddEvenGetsConsecutiveNumbersAndItsText) {
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(9));
    for (int build = 0; build < 20; ++build) {
        QuestionVO q = generated("OddEven", "SkipCounting", "<random>1-20</random><bubbles>16</bubbles><position>random</position>",
                                 "<ordering>grid</ordering>");
        ASSERT_EQ(q.bubbles.size(), 16u);
        // The start is read back from the first bubble because it is drawn; the loop below then
        // checks the remaining values against it.
        const int start = std::stoi(q.bubbles[0]->value());
        EXPECT_GE(start, 1);
        EXPECT_LE(start, 20);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(q.bubbles[i]->value(), std::to_string(start + i));
        EXPECT_TRUE(q.qtext == "POP ODD NUMBERS" || q.qtext == "POP EVEN NUMBERS") << q.qtext;
        EXPECT_EQ(q.randomPositioning, "random");
    }
}

TEST(QuestionVODispatch, CombinationsThatGetNoBubbles) {
    struct Case { const char* mode; const char* mechanic; const char* number; const char* more; };
    const Case cases[] = {
        // The option table tests the mode first: a skip-counting multiple outside a grid matches no row.
        {"Multiple", "SkipCounting", "<random>2-9</random>", "<ordering>normal</ordering><answer><random>2,3</random></answer>"},
        {"Division", "Mcq", "<random>10-20,1-9</random><type>Multiple1</type>", ""},
        {"FillTheBlank", "Mcq", "<random>1-9</random>", "<type>Unknown</type>"},
        {"Equivalent", "Mcq", "<random>1-9</random>", ""},
    };
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(1));
    for (const Case& c : cases)
        EXPECT_TRUE(generated(c.mode, c.mechanic, c.number, c.more).bubbles.empty()) << c.mode << " " << c.mechanic;
}

// The answer's choices are 2 and 3, and a draw of 0.9 falls in the upper half of a two-entry list,
// so the step is 3. Having no bubbles does not mean that the question step was skipped.
TEST(QuestionVODispatch, SkipCountingMultipleStillDrawsItsStep) {
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::ScriptedRandom>(std::vector<double>{0.9}));
    QuestionVO q = generated("Multiple", "SkipCounting", "<random>2-9</random>", "<ordering>normal</ordering><answer><random>2,3</random></answer>");
    EXPECT_EQ(q.answer, "3");  // the count-by question step ran, not the six-bubble one
}

// An unknown type runs no question step, so the answer and eval from the item survive, and number
// still holds the element as markup instead of operands.
TEST(QuestionVODispatch, UnknownFillTheBlankKeepsTheFileValues) {
    QuestionVO q = generated("FillTheBlank", "Mcq", "<random>1-9</random>", "<type>Unknown</type><answer>5</answer><eval>e</eval>");
    EXPECT_EQ(q.answer, "5");
    EXPECT_EQ(q.eval, "e");
    EXPECT_EQ(q.number, "<number><random>1-9</random></number>");
}

// The type list has a single entry, so both operands must come out as Number whatever is drawn,
// and the type reads "Number,Number". The item's own title "Pick" gives way to the standard
// wording.
TEST(QuestionVODispatch, ArithmeticItemsGetFourBubblesAndTheirText) {
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(4));
    struct Case { const char* mode; const char* number; const char* more; };
    const Case cases[] = {
        {"Addition", "<random>1-9,1-9</random>", "<type><random>Number</random></type>"},
        {"Addition", "<random>10-90,10-90</random><type>Multiple</type><multiple>10,10</multiple>", "<type><random>Number</random></type>"},
        {"Subtraction", "<random>10-20,1-9</random>", "<type><random>Number</random></type>"},
        {"Multiplication", "<random>2-9,2-9</random>", "<type><random>Number</random></type>"},
        {"Division", "<random>1-10,1-10</random>", "<type><random>Number</random></type>"},
    };
    for (const Case& c : cases) {
        QuestionVO q = generated(c.mode, "Mcq", c.number, c.more);
        EXPECT_EQ(q.bubbles.size(), 4u) << c.mode;
        EXPECT_EQ(q.qtext, "CHOOSE THE CORRECT ANSWER") << c.mode;
        EXPECT_EQ(q.type, "Number,Number") << c.mode;
    }
}

// Single values instead of ranges fix the operands at 3 and 4, so the first bubble is known to be
// "3 x 4". The answer field then holds the mechanic's name, not the product.
TEST(QuestionVODispatch, MultiplicationSentenceBubblesAreSentences) {
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(2));
    QuestionVO q = generated("Multiplication", "Mcq", "<random>3,4</random>",
                             "<type><random>Image</random><mechanic>Sentence</mechanic></type>");
    ASSERT_EQ(q.bubbles.size(), 4u);
    EXPECT_EQ(q.bubbles[0]->value(), "3 x 4");
    EXPECT_EQ(q.answer, "Sentence");
}

// Uses the plain helper because the item's own title matters here, and the other helper would put
// in "Pick".
TEST(QuestionVODispatch, McqPrimeKeepsItsTextAndGetsSixBubbles) {
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(3));
    QuestionVO q = build("<text>Pop Prime Numbers</text><mode>Prime</mode><mechanicType>Mcq</mechanicType>"
                         "<number><random>1-30</random></number>");
    EXPECT_EQ(q.qtext, "POP PRIME NUMBERS");
    EXPECT_EQ(q.bubbles.size(), 6u);
    EXPECT_EQ(q.number, "<number><random>1-30</random></number>");  // no question step: markup stays
}

TEST(QuestionVODispatch, DrawsHappenOncePerBuild) {
    // The same record shows the same numbers every time it is served; a new build draws anew.
    engine::core::ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(8));
    QuestionVO first = generated("Addition", "Mcq", "<random>1-99,1-99</random>", "<type><random>Number</random></type>");
    QuestionVO second = generated("Addition", "Mcq", "<random>1-99,1-99</random>", "<type><random>Number</random></type>");
    // The operands and one further bubble are joined before comparing, so a match would need the
    // whole combination to repeat between the two builds.
    EXPECT_NE(first.number + first.bubbles[1]->value(), second.number + second.bubbles[1]->value());
}

// The regrouping rules build the second number digit by digit: "20-89,11-19" asked "34 + 7",
// and "5-5,5-5" asked "8 - 5", numbers the level never declared.
TEST(QuestionVODispatch, RegroupingQuestionsStayInsideTheItemsRangesOrAreNotServed) {
    engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(11));
    for (int build = 0; build < 200; ++build) {
        // The leading :: is needed because the loop counter is also named build and hides the
        // helper inside the loop.
        QuestionVO q = ::build("<mode>Addition</mode><mechanicType>Mcq</mechanicType>"
                               "<number><random>20-89,11-19</random><type>Regrouping</type></number>");
        ASSERT_FALSE(q.refused) << "build " << build;
        const auto comma = q.number.find(',');
        // After the question step, number holds two operands joined by a comma. 11 and 89 are the
        // outer ends of both ranges taken together, so the 7 of "34 + 7" fails whichever side it
        // is on.
        for (double operand : {std::stod(q.number.substr(0, comma)), std::stod(q.number.substr(comma + 1))}) {
            EXPECT_GE(operand, 11) << q.number;
            EXPECT_LE(operand, 89) << q.number;
        }
    }
    engine::core::TraceCapture trace;
    // Regrouping in a subtraction needs a borrow, and 5 - 5 has none. No pair from these ranges
    // can satisfy the rule, so the record is marked refused instead of being given numbers from
    // outside them.
    QuestionVO never = ::build("<mode>Subtraction</mode><mechanicType>Mcq</mechanicType>"
                               "<number><random>5-5,5-5</random><type>Regrouping</type></number>");
    EXPECT_TRUE(never.refused);
    EXPECT_TRUE(trace.contains("item IID 42 not served")) << trace.text();
}
