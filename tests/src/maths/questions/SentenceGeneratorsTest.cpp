/*
 * Runs the number-sentence generators in pairs: a question step draws the operands and fills
 * number, answer and eval, then an options step reads those fields and adds the bubbles. The
 * fixture supplies the item node and the record, which both steps share, so item() comes before
 * the random source is set and the question step before the options step. Scripted draws pin down
 * exact sentences, while loops over many seeds check properties such as distinct bubbles and
 * results that do not go below zero. A few tests fill number by hand and run an options step
 * alone.
 */
#include "GeneratorFixture.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/SentenceGenerators.h"

#include <cmath>

using zumora::EvaluateResult;
using zumora::SentenceGenerators;
using zumora::testing::drawFor;
using zumora::testing::GeneratorTest;
using zumora::testing::pickFor;

namespace {

using Values = std::vector<std::string>;
using S = SentenceGenerators;

class SentenceGeneratorsTest : public GeneratorTest {};

// The blank index chooses which of the three numbers is hidden: 0 and 1 are the operands, 2 is the
// result. With 3 + 5 = 8, eval holds the hidden number and answer keeps all three in order.
TEST_F(SentenceGeneratorsTest, AdditionSentenceBlankPlaces) {
    struct Case {
        int blank;
        const char* number;
        const char* eval;
    } cases[] = {{0, "_ + 5 = 8", "3"}, {1, "3 + _ = 8", "5"}, {2, "3 + 5 = _", "8"}};
    for (const Case& c : cases) {
        item("<number><random>1-9,1-9</random></number>");
        q->qmode = "FillTheBlank";
        // The script must list draws in the order the generators make them: first operand, second
        // operand, blank place, then one for the options step. Adding or moving a draw in the
        // generator shifts the meaning of the later entries.
        script({drawFor(3, 1, 9), drawFor(5, 1, 9), pickFor(c.blank, 3), 0.5});
        S::QuestionAdditionSentence(node, *q);
        EXPECT_EQ(q->number, c.number);
        EXPECT_EQ(q->eval, c.eval);
        EXPECT_EQ(q->answer, "3,5,8");
        S::OptionsAdditionSentence(node, *q);
        // The right answer is added first and the distractors follow; other tests here rely on
        // that by taking values()[0] as correct.
        EXPECT_EQ(values().front(), c.eval);
        EXPECT_EQ(q->bubbles.size(), 4u);
        EXPECT_TRUE(distinct());
    }
}

// A single value in place of a range uses up no draw, so the script starts with the second
// operand.
TEST_F(SentenceGeneratorsTest, FixedFirstOperandIsANumber) {
    item("<number><random>7,1-9</random></number>");
    script({drawFor(2, 1, 9), pickFor(2, 3)});
    S::QuestionAdditionSentence(node, *q);
    EXPECT_EQ(q->number, "7 + 2 = _");
    EXPECT_EQ(q->eval, "9");
}

TEST_F(SentenceGeneratorsTest, SubtractionSentenceNeverGoesBelowZero) {
    item("<number><random>5-9,1-9</random></number>");
    script({drawFor(9, 5, 9), drawFor(4, 1, 9), pickFor(2, 3)});
    S::QuestionSubtractionSentence(node, *q);
    EXPECT_EQ(q->number, "9 - 4 = _");
    EXPECT_EQ(q->eval, "5");
    EXPECT_EQ(q->answer, "9,4,5");
    // With 5-9 and 1-9 drawn freely, a pair such as 5 and 8 would give a negative result. The many
    // seeds check that the first operand is at least as large as the second.
    for (std::uint64_t s = 1; s <= 200; ++s) {
        item("<number><random>5-9,1-9</random></number>");
        seed(s);
        S::QuestionSubtractionSentence(node, *q);
        std::vector<std::string> parts = zumora::LevelXml::split(q->answer);
        EXPECT_GE(std::stod(parts[0]), std::stod(parts[1])) << q->answer;
    }
}

TEST_F(SentenceGeneratorsTest, SteppedSubtractionSentenceOffersMultiplesOfTheStep) {
    for (std::uint64_t s = 1; s <= 100; ++s) {
        item("<number><random>10-99,1-99</random><type>Multiple</type><multiple>10,10</multiple></number>");
        q->qmode = "FillTheBlank";
        // The second draw is scaled to 1-57, not 1-99, because the first operand caps it. Both are
        // then lowered to a multiple of 10: 57 becomes 50 and 32 becomes 30, leaving 20 as the
        // result.
        if (s == 1) script({drawFor(57, 10, 99), drawFor(32, 1, 57), pickFor(2, 3), 0.5});
        else seed(s);
        S::QuestionSubtractionSentence(node, *q);
        if (s == 1) {
            EXPECT_EQ(q->number, "50 - 30 = _");
        }
        S::OptionsSubtractionSentence(node, *q);
        ASSERT_EQ(q->bubbles.size(), 4u);
        EXPECT_TRUE(distinct());
        // A distractor off the step would stand out as wrong at a glance, so the wrong values must
        // be multiples of 10 as well.
        for (const std::string& v : values()) EXPECT_EQ(std::fmod(std::stod(v), 10), 0) << q->number << " " << v;
        EXPECT_TRUE(EvaluateResult::checkQuestion(*q, values()[0]));
    }
}

// A step of 0 made every distractor NaN, and raising NaN by the step never freed it.
TEST_F(SentenceGeneratorsTest, StepZeroStopsAtTheCap) {
    item("<number><random>1-9,1-9</random><type>Multiple</type><multiple>0,0</multiple></number>");
    seed(1);
    S::QuestionAdditionSentence(node, *q);
    S::OptionsAdditionSentence(node, *q);
    // The usual four bubbles cannot be reached with a step of 0, so the options step has to give
    // up and report the item by its IID instead of searching on.
    EXPECT_LE(q->bubbles.size(), 2u);
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

// Covers both sign patterns with fixed, drawn and stepped operands. The running result must end at
// zero or above, although draws such as 10 + 10 - 99 lie within the declared ranges.
TEST_F(SentenceGeneratorsTest, ThreeOperandsStayNonNegative) {
    struct Case {
        const char* random;
        const char* sign;
        const char* extra;
    } cases[] = {
        {"80,20-99,0-99", "-,-", ""},
        {"1-9,1-9,1-9", "+,-", ""},
        {"10-99,10-99,10-99", "+,-", "<type>Multiple</type><multiple>10,10,10</multiple>"},
        {"50-99,10-40,10-40", "-,-", "<type>Multiple</type><multiple>5,10,10</multiple>"},
    };
    for (const Case& c : cases) {
        for (std::uint64_t s = 1; s <= 200; ++s) {
            item(std::string("<number><random>") + c.random + "</random><sign>" + c.sign + "</sign>" + c.extra + "</number>");
            q->qmode = "ThreeOperands";
            seed(s);
            S::QuestionThreeOperands(node, *q);
            EXPECT_EQ(q->type, c.sign);
            EXPECT_GE(std::stod(q->eval), 0) << c.random << " " << q->answer;
            std::vector<std::string> ops = zumora::LevelXml::split(q->number);
            if (std::string(c.random) == "80,20-99,0-99") {
                EXPECT_EQ(ops[0], "80");
                // Two subtractions share the fixed 80, so each may take at most half of it: 80 -
                // 40 - 40 is exactly 0.
                EXPECT_LE(std::stod(ops[1]), 40);
                EXPECT_LE(std::stod(ops[2]), 40);
            }
            S::OptionsThreeOperands(node, *q);
            EXPECT_EQ(q->bubbles.size(), 4u);
            EXPECT_TRUE(distinct());
            EXPECT_TRUE(EvaluateResult::checkQuestion(*q, values()[0]));
        }
    }
}

// The operands go to number as a list, the expression to answer and its value to eval: 40 x 2 is
// 80, plus 15 is 95.
TEST_F(SentenceGeneratorsTest, ThreeOperandsExpressionAndValue) {
    item("<number><random>1-99,1-99,1-99</random><sign>x,+</sign></number>");
    script({drawFor(40, 1, 99), drawFor(2, 1, 99), drawFor(15, 1, 99)});
    S::QuestionThreeOperands(node, *q);
    EXPECT_EQ(q->number, "40,2,15");
    EXPECT_EQ(q->answer, "40x2+15");
    EXPECT_EQ(q->eval, "95");
}

// These option steps work out the right value themselves from the operands in number and the mode,
// so both are set by hand and no question step runs.
TEST_F(SentenceGeneratorsTest, StepOptionsWalkByTheirSteps) {
    struct Case {
        void (*build)(pugi::xml_node, zumora::QuestionVO&);
        const char* mode;
        const char* number;
        const char* right;
    } cases[] = {
        {S::OptionsAdditionMultiples, "Addition", "30,20", "50"},
        {S::OptionsSubtractionMultiples, "Subtraction", "70,20", "50"},
        {S::OptionsMultiplicationMultiples, "Multiplication", "30,5", "150"},
    };
    for (const auto& c : cases) {
        for (std::uint64_t s = 1; s <= 100; ++s) {
            item("<number><multiple>10,5</multiple></number>");
            q->qmode = c.mode;
            q->number = c.number;
            seed(s);
            c.build(node, *q);
            ASSERT_EQ(q->bubbles.size(), 4u) << c.mode;
            EXPECT_EQ(values()[0], c.right);
            EXPECT_TRUE(distinct());
            // The steps are 10 and 5, and moving by either keeps a multiple of 5 a multiple of 5.
            // The right values 50 and 150 start on that grid, so the distractors stay on it.
            for (const std::string& v : values()) EXPECT_EQ(std::fmod(std::stod(v), 5), 0) << c.mode << " " << v;
        }
    }
}

// 20 divides evenly by 5, so it is the Multiple1 type and not the operands that leaves the list
// empty. The dispatch tests expect the same for a whole Division item of this type.
TEST_F(SentenceGeneratorsTest, DivisionMultipleOneHasNoBubbles) {
    item("<number><type>Multiple1</type></number>");
    q->number = "20,5";
    S::OptionsDivisionMultiples(node, *q);
    EXPECT_TRUE(q->bubbles.empty());
}

}  // namespace
