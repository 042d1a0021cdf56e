/*
 * Tests the arithmetic question generators in their two stages: a Question function draws operands
 * from the item's XML into the question, and an Options function then builds the bubbles. The
 * fixture supplies the node, the question q and the trace; item sets the XML, and script or seed
 * sets the random source before a generator runs. Scripted tests follow one path and depend on the
 * exact order of draws, while seeded loops check rules over many draws. Several tests skip the
 * first stage by setting q's fields themselves, and some let EvaluateResult judge the bubbles.
 */
#include "GeneratorFixture.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/ArithmeticGenerators.h"

#include <cmath>

using zumora::ArithmeticGenerators;
using zumora::EvaluateResult;
using zumora::testing::drawFor;
using zumora::testing::GeneratorTest;
using zumora::testing::pickFor;

namespace {

using Values = std::vector<std::string>;
using A = ArithmeticGenerators;

class ArithmeticGeneratorsTest : public GeneratorTest {
protected:
    // The extra markup lands inside the number element, beside random, where the operand rule and
    // the multiples belong. The type element outside it lists display types.
    std::string arithmetic(const std::string& random, const std::string& extra = "") {
        return "<type><random>Number,Chart</random></type><number><random>" + random + "</random>" + extra + "</number>";
    }
};

TEST_F(ArithmeticGeneratorsTest, AdditionNoRegroupingRaisesANineAndUsesThree) {
    item(arithmetic("29,1-9", "<type>NoRegrouping</type>"));
    // b = 4; place 0 of 29 is a 9: e draw unused, the 9 becomes 1 + 3 = 4, b = 3; order a,b; types.
    script({drawFor(4, 1, 9), 0.5, 0.7, 0.2, pickFor(0, 2), pickFor(1, 2)});
    A::QuestionAddition(node, *q);
    EXPECT_EQ(q->number, "24,3");
    EXPECT_EQ(q->type, "Number,Chart");
    EXPECT_EQ(q->qtext, "Choose the correct answer");
}

TEST_F(ArithmeticGeneratorsTest, AdditionNoRegroupingNeverCarries) {
    for (std::uint64_t s = 1; s <= 300; ++s) {
        item(arithmetic("10-999,1-99", "<type>NoRegrouping</type>"));
        seed(s);
        A::QuestionAddition(node, *q);
        std::vector<std::string> ops = zumora::LevelXml::split(q->number);
        long long a = std::stoll(ops[0]), b = std::stoll(ops[1]);
        // Walks from the units up until both operands are used up, so no place is skipped when one
        // is longer than the other.
        for (; a > 0 || b > 0; a /= 10, b /= 10) ASSERT_LT(a % 10 + b % 10, 10) << q->number;
    }
}

TEST_F(ArithmeticGeneratorsTest, AdditionDoubleFactAndFixedEntries) {
    item(arithmetic("1-5,1-5", "<type>DoubleFact</type>"));
    // The draws 2 and 5 come out as 5,5: one drawn value serves as both operands.
    script({drawFor(2, 1, 5), drawFor(5, 1, 5), 0.1, 0.1, 0.1});
    A::QuestionAddition(node, *q);
    EXPECT_EQ(q->number, "5,5");
    item(arithmetic("1-8,8"));
    // The fixed 8 uses no draw, so a single operand value stands before the remaining draws.
    script({drawFor(3, 1, 8), 0.9, 0.1, 0.1});
    A::QuestionAddition(node, *q);
    EXPECT_EQ(q->number, "3,8");
}

// Kept as content relies on it: a carry place over a 0 writes "10", brought under the top by 10s.
TEST_F(ArithmeticGeneratorsTest, AdditionRegroupingOverAZeroComesOutAsZero) {
    item(arithmetic("40,1-9", "<type>Regrouping</type>"));
    // The units digit of 40 is 0, so a carry asks for 10 there. That exceeds the top 9 of 1-9, and
    // 10 - 10 leaves 0.
    script({drawFor(5, 1, 9), 0.0, 0.3, 0.2, 0.1, 0.1});
    A::QuestionAddition(node, *q);
    EXPECT_EQ(q->number, "40,0");
    // A fixed second entry has no top to bring b under: the carry stays.
    item(arithmetic("40,5", "<type>Regrouping</type>"));
    // One value fewer than above, because the fixed 5 takes no draw.
    script({0.0, 0.3, 0.2, 0.1, 0.1});
    A::QuestionAddition(node, *q);
    EXPECT_EQ(q->number, "40,10");
}

TEST_F(ArithmeticGeneratorsTest, SubtractionNoRegroupingRaisesAZeroDigit) {
    item(arithmetic("50,1-9", "<type>NoRegrouping</type>"));
    // b = 7; place 0 of 50 is 0: e = 1 + floor(0.5 x 5) = 3 and the 0 becomes 3.
    script({drawFor(7, 1, 9), 0.4, 0.5, 0.1, 0.1});
    A::QuestionSubtraction(node, *q);
    // With the units of 50 raised to 3 and b brought to 3, the subtraction needs no borrow.
    EXPECT_EQ(q->number, "53,3");
}

TEST_F(ArithmeticGeneratorsTest, SubtractionListsTheLargerFirstAndBorrowsWhenAsked) {
    for (std::uint64_t s = 1; s <= 300; ++s) {
        for (const char* rule : {"", "NoRegrouping", "Regrouping", "Multiple"}) {
            // The second range reaches far above the first, so many draws come out smaller first
            // and have to be swapped. The multiple element is present under each rule, so the rule
            // text alone decides how the operands are shaped.
            item(arithmetic("1-99,10-999", std::string("<type>") + rule + "</type><multiple>5,5</multiple>"));
            seed(s);
            A::QuestionSubtraction(node, *q);
            std::vector<std::string> ops = zumora::LevelXml::split(q->number);
            ASSERT_GE(std::stod(ops[0]), std::stod(ops[1])) << rule << " " << q->number;
            if (std::string(rule) == "NoRegrouping") {
                long long a = std::stoll(ops[0]), b = std::stoll(ops[1]);
                // The loop ends with the smaller operand, as the higher digits of a have nothing
                // taken from them.
                for (; b > 0; a /= 10, b /= 10) ASSERT_GE(a % 10, b % 10) << q->number;
            }
        }
    }
}

TEST_F(ArithmeticGeneratorsTest, MultiplicationKeepsOrderAndTellsSentences) {
    item("<type><random>Model</random><mechanic>Sentence</mechanic></type><number><random>1-9,1-9</random></number>");
    // Two operand draws are followed by one type pick per operand. The list has a single entry, so
    // both picks give Model.
    script({drawFor(3, 1, 9), drawFor(7, 1, 9), 0.1, 0.9});
    A::QuestionMultiplication(node, *q);
    // The operands stay as drawn, smaller first, unlike in subtraction.
    EXPECT_EQ(q->number, "3,7");
    EXPECT_EQ(q->answer, "Sentence");
    EXPECT_EQ(q->type, "Model,Model");
}

TEST_F(ArithmeticGeneratorsTest, DivisionStepsAndZeroDivisor) {
    item(arithmetic("1-100,1-10", "<type>Multiple</type><multiple>10,1</multiple>"));
    script({drawFor(7, 1, 100), drawFor(4, 1, 10), 0.1, 0.1});
    // The first draw stands for the quotient: it becomes 10, and the dividend is 10 x 4 = 40, so
    // the division comes out whole.
    A::QuestionDivision(node, *q);
    EXPECT_EQ(q->number, "40,4");  // 7 cuts to 0, which takes the step 10
    // A divisor of 0 would ask for "Infinity" with no right bubble: it divides by 1.
    item(arithmetic("1-9,0-5"));
    // The 0.0 draws the 0 from 0-5. Replaced by 1, it gives the dividend 6 x 1 = 6.
    script({drawFor(6, 1, 9), 0.0, 0.1, 0.1});
    A::QuestionDivision(node, *q);
    EXPECT_EQ(q->number, "6,1");
}

struct Comparison {
    const char* random;
    const char* sign;
};

TEST_F(ArithmeticGeneratorsTest, CompareSignsAndKeptTexts) {
    // Signs follow the values and not the texts: 0.5 equals 1/2, and ?1;1;3? is 1 + 1/3, below
    // ?1;2;3? at 1 + 2/3.
    const Comparison cases[] = {{"3/10,8/10", "<"}, {"0.5,1/2", "="}, {"?1;1;3?,?1;2;3?", "<"}, {"0.4,3/10", ">"}};
    for (const Comparison& c : cases) {
        item(std::string("<type>Fraction</type><number><random>") + c.random + "</random></number>");
        // This item's type element has no random list, so no display types are drawn and the
        // preset value has to survive.
        q->type = "Fraction";
        A::QuestionCompare(node, *q);
        A::OptionsCompare(node, *q);
        EXPECT_EQ(q->eval, c.sign) << c.random;
        EXPECT_EQ(q->number, c.random);
        EXPECT_EQ(q->type, "Fraction");
        // The three signs keep a fixed order, so the right bubble is not necessarily the first, as
        // it is in the arithmetic options.
        EXPECT_EQ(values(), (Values{">", "=", "<"}));
    }
}

TEST_F(ArithmeticGeneratorsTest, CompareDrawsDisplayTypesWhenListed) {
    item("<type><random>Chart,Model</random></type><number><random>1-9,1-9</random></number>");
    // Equal draws lead to the = sign. The type picks 1 and 0 then take Model before Chart, one for
    // each operand.
    script({drawFor(4, 1, 9), drawFor(4, 1, 9), pickFor(1, 2), pickFor(0, 2)});
    A::QuestionCompare(node, *q);
    EXPECT_EQ(q->number, "4,4");
    EXPECT_EQ(q->eval, "=");
    EXPECT_EQ(q->type, "Model,Chart");
}

TEST_F(ArithmeticGeneratorsTest, OneOperandItemIsLoggedAndJudgesNothingRight) {
    item(arithmetic("1-9"));
    // checkQuestion chooses its rule by the mode. With an empty mode the refusals below would say
    // nothing about the missing operand.
    q->qmode = "Addition";
    seed(1);
    A::QuestionAddition(node, *q);
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
    A::OptionsAddition(node, *q);
    for (const std::string& v : values()) EXPECT_FALSE(EvaluateResult::checkQuestion(*q, v)) << v;
}

// One row per option builder: build points at the function under test, number holds ready-made
// operands, mode serves the judging, and right is the text the first bubble must show.
struct Options {
    const char* name;
    void (*build)(pugi::xml_node, zumora::QuestionVO&);
    const char* mode;
    const char* number;
    const char* right;
};

// Four different bubbles, the right one first and right under the answer rule, over seeds.
TEST_F(ArithmeticGeneratorsTest, OptionsGiveFourDistinctWithTheRightFirst) {
    const Options cases[] = {
        {"addition", A::OptionsAddition, "Addition", "23,5", "28"},
        {"subtraction", A::OptionsSubtraction, "Subtraction", "23,5", "18"},
        {"multiplication", A::OptionsMultiplication, "Multiplication", "6,7", "42"},
        {"division", A::OptionsDivision, "Division", "42,7", "6"},
        {"small addition", A::OptionsAddition, "Addition", "1,0", "1"},
        {"sentence", A::OptionsMultiplicationSentence, "Multiplication", "3,4", "3 x 4"},
    };
    for (const Options& c : cases) {
        for (std::uint64_t s = 1; s <= 100; ++s) {
            item("");
            q->qmode = c.mode;
            q->number = c.number;
            seed(s);
            c.build(node, *q);
            Values v = values();
            ASSERT_EQ(v.size(), 4u) << c.name;
            EXPECT_EQ(v[0], c.right) << c.name;
            EXPECT_TRUE(distinct()) << c.name;
            EXPECT_TRUE(EvaluateResult::checkQuestion(*q, v[0])) << c.name;
        }
    }
}

TEST_F(ArithmeticGeneratorsTest, AdditionDistractorsDrawBothOffsetsAgain) {
    item("");
    q->number = "10,10";
    // 20; offsets (+0,+0) give 20 (taken), then (-5,+4) 19, (+4,+4) 28, (-5,-5) 10.
    script({0.55, 0.55, 0.0, 0.95, 0.95, 0.95, 0.0, 0.0});
    A::OptionsAddition(node, *q);
    EXPECT_EQ(values(), (Values{"20", "19", "28", "10"}));
}

TEST_F(ArithmeticGeneratorsTest, SentenceProductsAreAllDifferent) {
    for (std::uint64_t s = 1; s <= 200; ++s) {
        item("");
        q->qmode = "Multiplication";
        q->number = "3,4";
        seed(s);
        A::OptionsMultiplicationSentence(node, *q);
        // Different texts are not enough: for 3,4 the sentence 2 x 6 would be judged right as
        // well, so exactly one bubble may have the product 12.
        int right = 0;
        for (const std::string& v : values()) right += EvaluateResult::checkQuestion(*q, v);
        EXPECT_EQ(right, 1) << s;
    }
}

// Operands that are not numbers made every candidate "NaN" and the redraw never ended.
TEST_F(ArithmeticGeneratorsTest, NotANumberOperandsStopAtTheCap) {
    for (auto build : {A::OptionsAddition, A::OptionsSubtraction, A::OptionsMultiplication, A::OptionsDivision,
                       A::OptionsMultiplicationSentence}) {
        item("");
        q->number = "a,b";
        seed(1);
        build(node, *q);
        // The first bubble goes in; further candidates come out the same and are dropped until the
        // tries run out.
        EXPECT_EQ(q->bubbles.size(), 1u);
    }
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

TEST_F(ArithmeticGeneratorsTest, GreaterDrawsAboveThenBelow) {
    item("<number><random>1-20</random></number>");
    // m = 10; above 11 and 20; no third above; below 1, 1 (taken, +1) 2, 9, 9 (taken, +1) 10.
    script({drawFor(10, 1, 20), 0.0, 0.999, 0.7, 0.0, 0.0, 0.99, 0.99});
    A::QuestionGreater(node, *q);
    A::OptionsGreater(node, *q);
    EXPECT_EQ(q->answer, "10");
    // The 10 at the end equals the answer and is still a wrong bubble, because Greater asks for a
    // strictly larger number.
    EXPECT_EQ(values(), (Values{"11", "20", "1", "2", "9", "10"}));
    item("<number><random>1-20</random></number>");
    // The answer is the top of the range, so the two larger bubbles have to come from beyond 20.
    q->answer = "20";
    seed(9);
    A::OptionsGreater(node, *q);
    EXPECT_GE(std::stod(values()[0]), 21);
    EXPECT_GE(std::stod(values()[1]), 21);
}

// The bounds describe the first bubble. Where the answer starts its digit band, as 10 and 100 do,
// that bubble comes from 0 to answer - 1. Further inside a band it stays within the band, so 57
// gives 11 to 56, and 11 leaves just 10.
struct Lesser {
    double answer;
    double firstLow, firstHigh;  // where the first, right bubble lies
};

// A Lesser question whose answer starts its digit band once had no right bubble at all.
TEST_F(ArithmeticGeneratorsTest, LesserAlwaysOffersASmallerNumber) {
    const Lesser cases[] = {{57, 11, 56}, {11, 10, 10}, {10, 0, 9}, {100, 0, 99}, {1, 0, 0}, {2, 1, 1}, {12, 11, 11}};
    for (const Lesser& c : cases) {
        for (std::uint64_t s = 1; s <= 50; ++s) {
            item("<number><random>1-999</random></number>");
            q->qmode = "Lesser";
            q->answer = q->number = zumora::QuestionDraw::text(c.answer);
            seed(s);
            A::OptionsLesser(node, *q);
            Values v = values();
            ASSERT_EQ(v.size(), 6u);
            EXPECT_GE(std::stod(v[0]), c.firstLow) << c.answer;
            EXPECT_LE(std::stod(v[0]), c.firstHigh) << c.answer;
            EXPECT_TRUE(EvaluateResult::checkQuestion(*q, v[0])) << c.answer;
            EXPECT_TRUE(distinct());
        }
    }
}

TEST_F(ArithmeticGeneratorsTest, LesserAnswerZeroIsDrawnAgain) {
    item("<number><random>0-5</random></number>");
    q->qmode = "Lesser";
    q->answer = q->number = "0";
    // The 0.0 draws 0 once more, so a second redraw is needed, which gives 4. The question's
    // number has to change along with its answer, or the two would disagree.
    script({0.0, drawFor(4, 0, 5), 0.5, 0.5});
    A::OptionsLesser(node, *q);
    EXPECT_EQ(q->answer, "4");
    EXPECT_EQ(q->number, "4");
    EXPECT_TRUE(EvaluateResult::checkQuestion(*q, values()[0]));
}

TEST_F(ArithmeticGeneratorsTest, AscendingConsecutiveAndDistinct) {
    item("<number><random>1-1</random><bubbles>9</bubbles><ordering>consecutive</ordering><position>order</position></number>");
    // The start is drawn, 1 from 1-1, and the other values count up from it, so they run past the
    // top of the range.
    A::OptionsAscending(node, *q);
    EXPECT_EQ(values(), (Values{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(q->randomPositioning, "order");
    // Without the consecutive ordering the numbers are drawn separately, so repeats have to be
    // weeded out.
    item("<number><random>1-50</random><bubbles>6</bubbles></number>");
    seed(2);
    A::OptionsAscending(node, *q);
    EXPECT_EQ(q->bubbles.size(), 6u);
    EXPECT_TRUE(distinct());
}

// A range with fewer numbers than bubbles once redrew for ever.
TEST_F(ArithmeticGeneratorsTest, AscendingFromATooSmallRangeStops) {
    item("<number><random>1-3</random><bubbles>5</bubbles></number>");
    seed(3);
    A::OptionsAscending(node, *q);
    // The range 1-3 holds three numbers, so the redraws end with three bubbles instead of filling
    // up to five with repeats.
    EXPECT_EQ(q->bubbles.size(), 3u);
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

}  // namespace
