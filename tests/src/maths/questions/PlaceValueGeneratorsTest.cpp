/*
 * Checks the place-value generators: digit orderings, charts, digits at a place, underlined
 * digits, numbers in words and expanded sums. Each drawn number is pinned by a range with equal
 * ends, so the remaining draws decide only the place, the blank or the distractors. A Question
 * step writes the number, answer and eval fields, and the Options step that follows reads them
 * from the same record, so the two must run in that order unless the fields are set by hand.
 * Places count from the right, with 0 for the ones.
 */
#include "GeneratorFixture.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/PlaceValueGenerators.h"

#include <cmath>

using zumora::EvaluateResult;
using zumora::PlaceValueGenerators;
using zumora::testing::drawFor;
using zumora::testing::GeneratorTest;
using zumora::testing::pickFor;

namespace {

using Values = std::vector<std::string>;
using P = PlaceValueGenerators;

class PlaceValueGeneratorsTest : public GeneratorTest {
protected:
    // An item whose single range always gives n.
    void fixed(double n, const std::string& extra = "") {
        // Equal ends make the value independent of the draw, but a draw is still used up, which is
        // why the scripts below begin with 0.0.
        const std::string t = zumora::QuestionDraw::text(n);
        item("<number><random>" + t + "-" + t + "</random></number>" + extra);
    }
};

TEST_F(PlaceValueGeneratorsTest, OrderingsInBacktrackingOrder) {
    item("");
    P::permutate(*q, "abc", 0, 100);
    // Each position is swapped in turn with the later ones, so the branch that starts with c
    // begins from cba, not cab. The bubbles take orderings from the front, which makes this order
    // part of the result.
    EXPECT_EQ(q->permutArray, (Values{"abc", "acb", "bac", "bca", "cba", "cab"}));
    q->permutArray.clear();
    P::permutate(*q, "305", 0, 100);
    EXPECT_EQ(q->permutArray, (Values{"305", "350", "035", "053", "503", "530"}));
    q->permutArray.clear();
    P::permutate(*q, "100", 0, 100);
    // Swapping equal digits gives the same text again, so 100 has three orderings, not six.
    EXPECT_EQ(q->permutArray, (Values{"100", "010", "001"}));
    EXPECT_EQ(P::swap("abc", 0, 2), "cba");
    EXPECT_EQ(P::setCharAt("abc", 'x', 1), "axc");
}

// A long drawn number once meant millions of orderings; only the few the bubbles need are made.
TEST_F(PlaceValueGeneratorsTest, OrderingsOfLongNumbersAreMadeLazily) {
    item("");
    // Sixteen equal digits have one ordering, fewer than the five asked for, and the search must
    // still end.
    P::permutate(*q, "1111111111111111", 0, 5);
    EXPECT_EQ(q->permutArray, (Values{"1111111111111111"}));
    q->permutArray.clear();
    // Sixteen places have far too many orderings to list, so the limit has to stop the search
    // itself, not trim a finished list.
    P::permutate(*q, "1234567890123456", 0, 4);
    EXPECT_EQ(q->permutArray.size(), 4u);
    EXPECT_EQ(q->permutArray[0], "1234567890123456");
}

// Pairs a question step with its options step. The bubbles in known must match in order under
// every seed; those after them, up to count, are random fillers.
struct Ordering {
    void (*question)(pugi::xml_node, zumora::QuestionVO&);
    void (*options)(pugi::xml_node, zumora::QuestionVO&);
    const char* mode;
    const char* type;
    double n;
    Values known;  // the first bubbles, fixed by the orderings
    std::size_t count;
};

TEST_F(PlaceValueGeneratorsTest, OrderingOptionsPutTheNumberFirst) {
    // The cases differ in how many orderings exist: 7 has one and 30 has two, so fillers complete
    // the four bubbles, while 345 has six and only the first four are used.
    const Ordering cases[] = {
        {P::QuestionModel, P::OptionsModel, "Model", "", 30, {"30", "03"}, 4},
        {P::QuestionModel, P::OptionsModel, "Image", "", 7, {"7"}, 4},
        {P::QuestionModel, P::OptionsModel, "Model", "", 345, {"345", "354", "435", "453"}, 4},
        {P::QuestionPlaceValueExpandedMode, P::OptionsPVExpandedMode, "PlaceValueExpanded", "", 310,
         {"310", "301", "130", "103", "013"}, 5},
        {P::QuestionPlaceValueStandard, P::OptionsPlaceValueStandard, "FillTheBlank", "PlaceValueStandard", 100,
         {"100", "010", "001"}, 4},
    };
    for (const Ordering& c : cases) {
        for (std::uint64_t s = 1; s <= 30; ++s) {
            fixed(c.n);
            q->qmode = c.mode;
            q->type = c.type;
            seed(s);
            c.question(node, *q);
            c.options(node, *q);
            Values v = values();
            ASSERT_EQ(v.size(), c.count) << c.mode << " " << c.n;
            EXPECT_EQ(Values(v.begin(), v.begin() + static_cast<long>(c.known.size())), c.known) << c.mode;
            EXPECT_TRUE(distinct());
            // Fillers have as many digits as the number, so length does not give the right bubble
            // away.
            for (std::size_t i = c.known.size(); i < v.size(); ++i) EXPECT_EQ(v[i].size(), v[0].size()) << v[i];
            int right = 0;
            for (const std::string& b : v) right += EvaluateResult::checkQuestion(*q, b);
            EXPECT_EQ(right, 1) << c.mode << " " << c.n;
        }
    }
}

TEST_F(PlaceValueGeneratorsTest, ChartAsksForADigitAndOffersIt) {
    fixed(45);
    // place 0; digits shuffled 9,8,...; bubbles 4, 5, then the first two left.
    script({0.0, pickFor(0, 2), 0.99});
    P::QuestionChart(node, *q);
    EXPECT_EQ(q->answer, "0");
    EXPECT_EQ(q->eval, "5");
    P::OptionsChart(node, *q);
    EXPECT_EQ(values(), (Values{"4", "5", "9", "8"}));
    // A repeated digit is offered once, and other digits make up the rest.
    fixed(44);
    seed(8);
    P::QuestionChart(node, *q);
    P::OptionsChart(node, *q);
    EXPECT_EQ(values()[0], "4");
    EXPECT_TRUE(distinct());
}

TEST_F(PlaceValueGeneratorsTest, DigitAtAPlace) {
    fixed(5609);
    q->qmode = "PlaceValue";
    // This pick counts from the left: index 1 of 5609 is the 6, which is place 4 - 1 - 1 = 2, the
    // hundreds. The asked digit becomes the first bubble and the number's other digits follow.
    script({0.0, pickFor(1, 4)});
    P::QuestionPlaceValue(node, *q);
    EXPECT_EQ(q->answer, "2");
    EXPECT_EQ(q->qtext, "Select the digit at Hundreds place");
    P::OptionsPlaceValue(node, *q);
    EXPECT_EQ(values(), (Values{"6", "5", "0", "9"}));
    EXPECT_TRUE(EvaluateResult::checkQuestion(*q, "6"));
    fixed(7);
    seed(2);
    P::QuestionPlaceValue(node, *q);
    P::OptionsPlaceValue(node, *q);
    EXPECT_EQ(values()[0], "7");
    EXPECT_EQ(q->bubbles.size(), 4u);
    EXPECT_TRUE(distinct());
}

// A place outside the number once indexed outside the text.
TEST_F(PlaceValueGeneratorsTest, AskedPlaceOutsideTheNumberGivesNoBubbles) {
    item("");
    q->number = "56";
    // Place 5 does not exist in a two-digit number. The fields are set by hand because the
    // question step picks a place within the number.
    q->answer = "5";
    P::OptionsPlaceValue(node, *q);
    EXPECT_TRUE(q->bubbles.empty());
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

// Place names stop at ten thousands; a longer number once read past the table.
TEST_F(PlaceValueGeneratorsTest, PlacesBeyondTheNamesGiveNoName) {
    fixed(123456);
    script({0.0, pickFor(0, 6)});
    P::QuestionPlaceValue(node, *q);
    // The leftmost of six digits is place 5, one past the last name, so an empty name leaves two
    // spaces in the text.
    EXPECT_EQ(q->qtext, "Select the digit at  place");
    EXPECT_EQ(P::placeName(5), "");
    EXPECT_EQ(P::placeName(-1), "");
    EXPECT_EQ(P::placeName(NAN), "");
    EXPECT_EQ(P::placeName(4), "Ten Thousands");
}

TEST_F(PlaceValueGeneratorsTest, UnderlinedPlaceNames) {
    fixed(15);
    q->type = "PlaceValue";
    q->qmode = "Underlined";
    script({0.0, pickFor(1, 2)});
    P::QuestionUnderlined(node, *q);
    EXPECT_EQ(q->eval, "Tens");
    P::OptionsUnderline(node, *q);
    // A two-digit number offers only the names of its own places. With five digits, four of the
    // five names are offered.
    EXPECT_EQ(values(), (Values{"Ones", "Tens"}));
    fixed(12345);
    q->type = "PlaceValue";
    script({0.0, pickFor(2, 5)});
    P::QuestionUnderlined(node, *q);
    P::OptionsUnderline(node, *q);
    EXPECT_EQ(values(), (Values{"Hundreds", "Tens", "Thousands", "Ten Thousands"}));
}

TEST_F(PlaceValueGeneratorsTest, UnderlinedEquivalentSkipsZeros) {
    // The place is the one drawn and the answer the one used after zeros are passed: 305 at place
    // 1 moves to 2. The bubbles are the digit at different powers of ten, with 300, the right one,
    // first.
    struct Case {
        double n;
        int place;
        const char* answer;
        Values bubbles;
    } cases[] = {
        {305, 1, "2", {"300", "30", "3000", "30000"}},
        {345, 1, "1", {"40", "400", "4000", "40000"}},
        {345, 0, "0", {"5", "50", "500", "5000"}},
        {100, 0, "2", {"100", "10", "1000", "10000"}},
    };
    for (const Case& c : cases) {
        fixed(c.n);
        q->type = "Equivalent";
        q->qmode = "Underlined";
        script({0.0, pickFor(c.place, static_cast<int>(zumora::QuestionDraw::text(c.n).size()))});
        P::QuestionUnderlined(node, *q);
        EXPECT_EQ(q->answer, c.answer) << c.n;
        P::OptionsUnderline(node, *q);
        EXPECT_EQ(values(), c.bubbles) << c.n;
        EXPECT_TRUE(EvaluateResult::checkQuestion(*q, values()[0]));
    }
}

// The walk to a digit other than 0 once never ended for the number 0.
TEST_F(PlaceValueGeneratorsTest, UnderlinedZeroEnds) {
    fixed(0);
    q->type = "Equivalent";
    script({0.0, 0.0});
    P::QuestionUnderlined(node, *q);
    EXPECT_EQ(q->eval, "0");
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
    P::OptionsUnderline(node, *q);
    // Zero times any power of ten is still 0, so no distinct distractor can be formed and one
    // bubble remains.
    EXPECT_EQ(values(), (Values{"0"}));
}

TEST_F(PlaceValueGeneratorsTest, NumbersInWords) {
    struct Case {
        double n;
        const char* text;
    } cases[] = {
        {321, "FIND Three Hundred Twenty One"}, {305, "FIND Three Hundred Five"}, {310, "FIND Three Hundred Ten"},
        {13, "FIND  Thirteen"}, {40, "FIND  Forty "}, {2045, "FIND Two Thousand  Forty Five"}, {7, "FIND Seven"},
        {9999, "FIND Nine Thousand Nine Hundred Ninety Nine"}, {1010, "FIND One Thousand  Ten"},
        {12345, "item text"},
    };
    for (const Case& c : cases) {
        fixed(c.n);
        q->qtext = "item text";
        script({0.0});
        P::QuestionPlaceValueExpandedMode(node, *q);
        EXPECT_EQ(q->qtext, c.text) << c.n;
        EXPECT_EQ(q->eval, zumora::QuestionDraw::text(c.n));
    }
    fixed(0);  // no word for zero: logged, never read past the table
    P::QuestionPlaceValueExpandedMode(node, *q);
    EXPECT_EQ(q->qtext, "FIND ");
    EXPECT_TRUE(trace.contains("word"));
}

TEST_F(PlaceValueGeneratorsTest, ExpandedForms) {
    fixed(345);
    script({0.0});
    P::QuestionPlaceValueStandard(node, *q);
    EXPECT_EQ(q->number, "300 + 40 + 5 = _");
    EXPECT_EQ(q->eval, "345");
    // No new script is needed: the last draw, 0.0, repeats. A zero digit stays in the sum as a
    // term of its own.
    fixed(305);
    P::QuestionPlaceValueStandard(node, *q);
    EXPECT_EQ(q->number, "300 + 0 + 5 = _");

    fixed(345);
    // blank at the tens; distractor digits 0, 4 (taken, again) 4, 9, 2.
    script({0.0, pickFor(1, 3), 0.05, 0.45, 0.45, 0.95, 0.25});
    q->qmode = "FillTheBlank";
    P::QuestionPlaceValueExpanded(node, *q);
    EXPECT_EQ(q->number, "300 + _  + 5 = 345");
    EXPECT_EQ(q->eval, "40");
    P::OptionsPlaceValueExpanded(node, *q);
    EXPECT_EQ(values(), (Values{"40", "0", "90", "20"}));
}

TEST_F(PlaceValueGeneratorsTest, NamedPlacesWithABlank) {
    fixed(235);
    // A three-digit number has four slots for the blank: indexes 0 to 2 are its digits from the
    // left, and index 3 is the total after the equals sign.
    script({0.0, pickFor(1, 4)});
    P::QuestionPlaceValueMissingNumber(node, *q);
    EXPECT_EQ(q->number, "2 Hundreds + _ Tens + 5 Ones = 235");
    EXPECT_EQ(q->eval, "3");
    EXPECT_EQ(q->answer, "235");
    script({0.0, pickFor(3, 4)});
    P::QuestionPlaceValueMissingNumber(node, *q);
    EXPECT_EQ(q->number, "2 Hundreds + 3 Tens + 5 Ones = _");
    EXPECT_EQ(q->eval, "235");
    seed(4);
    P::OptionsPlaceValueMissingNumber(node, *q);
    ASSERT_EQ(q->bubbles.size(), 4u);
    // With the total blanked, the distractors must have three digits like 235 itself.
    for (const std::string& v : values()) EXPECT_EQ(v.size(), 3u);
    EXPECT_TRUE(distinct());
}

}  // namespace
