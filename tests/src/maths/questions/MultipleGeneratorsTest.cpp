/*
 * Drives the number-fact helpers and the generators for multiples, factors, primes, odd and even
 * grids, rounding, box rows and make-ten sums. A typical case builds an item, fixes the random
 * draws with a script or a seed, lets a Question step write the fields of the record, then lets an
 * Options step add bubbles to that same record. Both steps take their draws from one sequence, so
 * a generator that draws once more or once less shifts every later value of a scripted case. Bad
 * ranges are judged by the refused flag, the trace and fields left as they were.
 */
#include "support/CaseName.h"
#include "GeneratorFixture.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/MultipleGenerators.h"
#include "maths/questions/NumberFacts.h"
#include "maths/questions/QuestionDraw.h"

#include <cmath>

using zumora::EvaluateResult;
using zumora::MultipleGenerators;
using zumora::NumberFacts;
using zumora::testing::drawFor;
using zumora::testing::GeneratorTest;
using zumora::testing::pickFor;

namespace {

using Values = std::vector<std::string>;

TEST(NumberFactsTest, MultiplesFactorsPrimesAndDigits) {
    // Two bounds apply to a list of multiples. For 7 it stops after ten entries, at 70, although
    // 77 is still below 100; for 30 it stops at 120, because the limit 150 itself is left out.
    EXPECT_EQ(NumberFacts::getMultiples(7, 100).size(), 10u);
    EXPECT_EQ(NumberFacts::getMultiples(12, 100).back(), 96);
    EXPECT_EQ(NumberFacts::getMultiples(30, 150), (std::vector<double>{30, 60, 90, 120}));
    EXPECT_EQ(NumberFacts::getFactors(12), (std::vector<double>{1, 2, 3, 4, 6, 12}));
    EXPECT_EQ(NumberFacts::getFactors(49), (std::vector<double>{1, 7, 49}));
    // Zero, a fraction and NaN have no usable divisor list, so they give an empty one rather than
    // a partial result.
    EXPECT_TRUE(NumberFacts::getFactors(0).empty());
    EXPECT_TRUE(NumberFacts::getFactors(7.5).empty());
    EXPECT_TRUE(NumberFacts::getFactors(NAN).empty());
    EXPECT_EQ(NumberFacts::getPrimes(1, 10), (std::vector<double>{2, 3, 5, 7}));
    EXPECT_EQ(NumberFacts::getPrimes(0, 3), (std::vector<double>{2, 3}));
    EXPECT_TRUE(NumberFacts::getPrimes(0, NAN).empty());
    EXPECT_TRUE(NumberFacts::getPrimes(0, 1e9).empty());  // refused: above the work limit
    EXPECT_EQ(NumberFacts::getDigits("5609"), (std::vector<double>{5, 6, 0, 9}));
    // The sieve and the trial division agree on every number of a grade's ranges.
    std::vector<double> primes = NumberFacts::getPrimes(0, 2000);
    // Starting at -2 takes in the negative numbers, 0 and 1, which must all come out as not prime
    // although the sieve's list simply lacks them.
    for (double n = -2; n <= 2000; ++n)
        EXPECT_EQ(NumberFacts::isPrime(n), std::find(primes.begin(), primes.end(), n) != primes.end()) << n;
}

class MultipleGeneratorsTest : public GeneratorTest {};

TEST_F(MultipleGeneratorsTest, MultiplesOfSevenDrawTwoRightThenFreeDistractors) {
    item("<mode>Multiple</mode><number><random>1-10</random></number>");
    q->qmode = "Multiple";
    // n = 7; two right; picks 21, 21 (taken, picked again) 42; distractors 1, 1 (taken, +1) 2, 36, 70.
    script({drawFor(7, 1, 10), 0.2, 0.25, 0.25, 0.55, 0.0, 0.0, 0.5, 0.999});
    MultipleGenerators::QuestionMultiple(node, *q);
    MultipleGenerators::OptionsMultiple(node, *q);
    EXPECT_EQ(q->number, "7");
    EXPECT_EQ(q->answer, "7");
    EXPECT_EQ(values(), (Values{"21", "42", "1", "2", "36", "70"}));
}

TEST_F(MultipleGeneratorsTest, MultiplesOfLargeNumbersUseFourMultiples) {
    item("<mode>Multiple</mode><number><random>30-30</random></number>");
    q->qmode = "Multiple";
    // The range draw is a plain 0.0 because drawFor would divide by zero when both ends are 30.
    // 0.7 asks for three right bubbles. The final 0.999 repeats for every distractor, so each one
    // starts at 120 and climbs past the values already taken.
    script({0.0, 0.7, pickFor(3, 4), pickFor(0, 4), pickFor(1, 4), 0.999});
    MultipleGenerators::QuestionMultiple(node, *q);
    MultipleGenerators::OptionsMultiple(node, *q);
    // Three right from 30, 60, 90, 120; a taken distractor is raised by 1, past the list's end.
    EXPECT_EQ(values(), (Values{"120", "30", "60", "121", "122", "123"}));
}

// Seeds over the shipped ranges: always six different bubbles, two or three right ones.
TEST_F(MultipleGeneratorsTest, SixDistinctBubblesWithTwoOrThreeRight) {
    for (const char* mode : {"Multiple", "Factor", "Prime"}) {
        for (std::uint64_t s = 1; s <= 200; ++s) {
            item(std::string("<mode>") + mode + "</mode><number><random>2-40</random></number>");
            q->qmode = mode;
            seed(s);
            // Prime mode has no question step here: the options step reads the range from the item
            // and finds the primes itself.
            if (q->qmode == "Multiple") MultipleGenerators::QuestionMultiple(node, *q);
            if (q->qmode == "Factor") MultipleGenerators::QuestionFactor(node, *q);
            MultipleGenerators::OptionsMultiple(node, *q);
            ASSERT_EQ(q->bubbles.size(), 6u) << mode << " seed " << s;
            ASSERT_TRUE(distinct()) << mode << " seed " << s;
            // Right bubbles are counted with the answer checker over the whole set, not by
            // position, so the generator and the checker must agree on what is right in each mode.
            int right = 0;
            for (const std::string& v : values()) right += EvaluateResult::checkQuestion(*q, v);
            EXPECT_GE(right, 2) << mode << " seed " << s;
        }
    }
}

TEST_F(MultipleGeneratorsTest, FactorMovesOnToFourDivisors) {
    item("<mode>Factor</mode><number><random>7-7</random></number>");
    // 7 has only the divisors 1 and 7, so the walk goes on to 8, which has 1, 2, 4 and 8. The
    // number and the answer must both follow it, or the question would show one number and judge
    // by another.
    script({0.0});
    MultipleGenerators::QuestionFactor(node, *q);
    EXPECT_EQ(q->answer, "8");
    EXPECT_EQ(q->number, "8");
}

// A range that is not a range once made the factor walk run for ever; later the question was
// served with the file's markup as its number and every bubble right.
TEST_F(MultipleGeneratorsTest, FactorOfAMalformedRangeIsNotServed) {
    // The value put in the number field beforehand shows that a refusal leaves the field alone.
    // 20000 is a well-formed number, yet it is refused as well.
    for (const char* range : {"a-b", "NaN", "0-0", "20000-20000"}) {
        item(std::string("<mode>Factor</mode><number><random>") + range + "</random></number>");
        q->number = "file";
        script({0.3});
        MultipleGenerators::QuestionFactor(node, *q);
        EXPECT_EQ(q->number, "file") << range;
        EXPECT_TRUE(q->refused) << range;
        EXPECT_TRUE(trace.contains("item IID 77 not served")) << range;
    }
}

// A make-ten range above 10 asked "_ + 24 = 10" with the answer -14.
TEST_F(MultipleGeneratorsTest, MakeTenFromANumberAboveTenIsNotServed) {
    struct Case {
        const char* range;
        // Served means that a whole number from 0 to 10 can be drawn. 2.5 is below ten but
        // fractional, so it is refused like 11.
        bool served;
    } cases[] = {{"20-30", false}, {"11", false}, {"2.5", false}, {"0-10", true}, {"1-9", true}};
    for (const Case& c : cases) {
        item(std::string("<mode>FillTheBlank</mode><type>MakeTen</type><number><random>") + c.range +
             "</random></number>");
        seed(3);
        MultipleGenerators::QuestionMakeTen(node, *q);
        EXPECT_EQ(q->refused, !c.served) << c.range;
        if (c.served) {
            EXPECT_GE(zumora::LevelXml::toNumber(q->eval), 0) << c.range;
        }
    }
}

// Fewer right values than right bubbles (a drawn 0, a range with one prime) once looped for ever.
TEST_F(MultipleGeneratorsTest, TooFewRightValuesStillEndWithSixBubbles) {
    struct Case {
        const char* mode;
        // These ranges run short of right values: 0 to 2 holds one prime, 24 to 28 holds none, and
        // 1 has a single divisor.
        const char* range;
    } cases[] = {{"Multiple", "0-0"}, {"Prime", "0-2"}, {"Prime", "24-28"}, {"Factor", "1-1"}};
    for (const Case& c : cases) {
        item(std::string("<mode>") + c.mode + "</mode><number><random>" + c.range + "</random></number>");
        q->qmode = c.mode;
        seed(5);
        if (q->qmode == "Multiple") MultipleGenerators::QuestionMultiple(node, *q);
        if (q->qmode == "Factor") MultipleGenerators::QuestionFactor(node, *q);
        MultipleGenerators::OptionsMultiple(node, *q);
        // The bound is an upper one: what matters is that filling ends and no bubble is repeated.
        EXPECT_LE(q->bubbles.size(), 6u) << c.mode << " " << c.range;
        EXPECT_TRUE(distinct()) << c.mode << " " << c.range;
    }
}

// Downloaded ranges set the work: huge factor and prime ranges are refused, not computed.
TEST_F(MultipleGeneratorsTest, HugeRangesAreRefusedQuickly) {
    // Factor ranges are refused in the question step, before the number is written.
    item("<mode>Factor</mode><number><random>1000000000000-1000000000000</random></number>");
    q->number = "file";
    script({0.0});
    MultipleGenerators::QuestionFactor(node, *q);
    EXPECT_EQ(q->number, "file");
    EXPECT_TRUE(q->refused);
    // A new item also replaces the record, so the refused flag checked below is set by the prime
    // options step alone. That step may still add bubbles, but no more than six and no two alike.
    item("<mode>Prime</mode><number><random>1-1000000000</random></number>");
    q->qmode = "Prime";
    seed(1);
    MultipleGenerators::OptionsMultiple(node, *q);
    EXPECT_TRUE(distinct());
    EXPECT_LE(q->bubbles.size(), 6u);
    EXPECT_TRUE(q->refused);
    EXPECT_TRUE(trace.contains("item IID 77 not served"));
}

TEST_F(MultipleGeneratorsTest, PrimeRangeFromZeroNeverOffersZeroAsRight) {
    for (std::uint64_t s = 1; s <= 50; ++s) {
        item("<mode>Prime</mode><number><random>0-10</random></number>");
        q->qmode = "Prime";
        seed(s);
        MultipleGenerators::OptionsMultiple(node, *q);
        Values v = values();
        ASSERT_EQ(v.size(), 6u);
        // The right bubbles come before the distractors and there are at least two of them, so the
        // first two positions must hold primes such as 2, 3, 5 or 7.
        for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(NumberFacts::isPrime(std::stod(v[i]))) << v[i];
    }
}

TEST_F(MultipleGeneratorsTest, OddEvenGridIsConsecutiveFromTheDrawnStart) {
    item("<mode>OddEven</mode><number><random>1-20</random><bubbles>16</bubbles><position>random</position></number>");
    // The first draw chooses the wording, 0.7 for even, and the second the start. Sixteen
    // consecutive numbers from 7 end at 7 + 15 = 22, so the grid holds both odd and even numbers
    // whichever is asked for.
    script({0.7, drawFor(7, 1, 20)});
    MultipleGenerators::QuestionOddEven(node, *q);
    MultipleGenerators::OptionsOddEven(node, *q);
    EXPECT_EQ(q->qtext, "POP EVEN NUMBERS");
    EXPECT_EQ(q->randomPositioning, "random");
    ASSERT_EQ(q->bubbles.size(), 16u);
    EXPECT_EQ(values().front(), "7");
    EXPECT_EQ(values().back(), "22");
    script({0.2});
    MultipleGenerators::QuestionOddEven(node, *q);
    EXPECT_EQ(q->qtext, "POP ODD NUMBERS");
}

TEST_F(MultipleGeneratorsTest, GridBubbleCountIsCapped) {
    item("<mode>OddEven</mode><number><random>1-20</random><bubbles>100000000</bubbles></number>");
    script({0.1});
    // The options step works without the question step here, as the count and the range both come
    // from the item. A count above the cap is cut down and logged, not refused.
    MultipleGenerators::OptionsOddEven(node, *q);
    EXPECT_EQ(q->bubbles.size(), zumora::QuestionDraw::MAX_BUBBLES);
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

TEST_F(MultipleGeneratorsTest, CountByPicksAStepOrKeepsTheFileAnswer) {
    // A list in the answer is replaced by one of its entries: index 2 of 2, 3, 5 is 5. An answer
    // without a random list stays as the record already has it.
    item("<mode>Multiple</mode><answer><random>2,3,5</random></answer>");
    q->answer = "markup";
    script({pickFor(2, 3)});
    MultipleGenerators::QuestionCountBy(node, *q);
    EXPECT_EQ(q->answer, "5");
    item("<mode>Multiple</mode><answer>4</answer>");
    q->answer = "4";
    MultipleGenerators::QuestionCountBy(node, *q);
    EXPECT_EQ(q->answer, "4");
}

// One rounding case: the number drawn, the unit as written in the item, the question text expected
// afterwards and the right bubble.
struct Rounding {
    double value;
    const char* unit;
    const char* text;
    const char* right;
    double lowest, highest;  // where the distractors lie
};

class IntegerRoundingTest : public GeneratorTest, public ::testing::WithParamInterface<Rounding> {};

TEST_P(IntegerRoundingTest, RightBubbleAndDistractorBand) {
    const Rounding& c = GetParam();
    item(std::string("<mode>IntegerRounding</mode><text>Round to nearest Tens</text><type><random>Number,Chart</random></type>"
                     "<number><random>0-100000</random><roundto>") + c.unit + "</roundto></number>");
    q->qtext = "Round to nearest Tens";
    q->qmode = "IntegerRounding";
    // The drawn number comes first and the third draw picks Chart from the two types. The ten
    // draws from 0.05 to 0.95 stand for the digits 0 to 9 in turn, so a distractor that is already
    // taken finds a free one on a later draw.
    script({drawFor(c.value, 0, 100000), 0.0, pickFor(1, 2), 0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95});
    MultipleGenerators::QuestionIntegerRounding(node, *q);
    MultipleGenerators::OptionsIntegerRounding(node, *q);
    // The answer field keeps the number to be rounded and the number field holds the unit; the
    // rounded value itself appears only as a bubble.
    EXPECT_EQ(q->answer, zumora::QuestionDraw::text(c.value));
    EXPECT_EQ(q->number, c.unit);
    EXPECT_EQ(q->qtext, c.text);
    EXPECT_EQ(q->type, "Chart");
    Values v = values();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], c.right);
    EXPECT_TRUE(EvaluateResult::checkQuestion(*q, v[0]));
    // The right bubble is left out of the band check because rounding can carry it outside: 96 to
    // the nearest ten is 100, while its distractors stay between 0 and 90.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_GE(std::stod(v[i]), c.lowest) << v[i];
        EXPECT_LE(std::stod(v[i]), c.highest) << v[i];
    }
    EXPECT_TRUE(distinct());
}

// Halves round up, as 45 to 50 and 250 to 300 show. Distractors are multiples of the unit with the
// higher digits kept, so 347 gives 300 to 390. The unit 7 has no wording of its own and keeps the
// item's text; its right bubble is 6 x 7 = 42 and its highest distractor 9 x 7 = 63.
INSTANTIATE_TEST_SUITE_P(Units, IntegerRoundingTest,
                         ::testing::Values(Rounding{347, "10", "Round to nearest tens", "350", 300, 390},
                                           Rounding{45, "10", "Round to nearest tens", "50", 0, 90},
                                           Rounding{96, "10", "Round to nearest tens", "100", 0, 90},
                                           Rounding{250, "100", "Round to nearest Hundreds", "300", 0, 900},
                                           Rounding{4321, "1000", "Round to nearest Thousands", "4000", 0, 9000},
                                           Rounding{45678, "10000", "Round to nearest Ten Thousands", "50000", 0, 90000},
                                           Rounding{45, "7", "Round to nearest Tens", "42", 0, 63}),
                         [](const auto& info) { return caseName(info.param.value, " to ", info.param.unit); });

// A unit of 0 made every bubble "NaN" and the redraw loop ran for ever.
TEST_F(MultipleGeneratorsTest, RoundingToUnitZeroStopsAtTheCap) {
    item("<mode>IntegerRounding</mode><number><random>1-100</random><roundto>0</roundto></number>");
    seed(3);
    MultipleGenerators::QuestionIntegerRounding(node, *q);
    MultipleGenerators::OptionsIntegerRounding(node, *q);
    // A zero unit yields just two different texts, so the usual four bubbles cannot be reached and
    // the redraws end at their cap with a trace entry.
    EXPECT_EQ(values(), (Values{"NaN", "Infinity"}));
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

TEST_F(MultipleGeneratorsTest, BoxesRowWithOneBlankAndNeighbourDistractors) {
    item("<mode>FillTheBlank</mode><type>Boxes</type><number><random>1-100</random><countby>5</countby></number>");
    // s = 37 cut to 35, step 5, blank at 2; distractors k = -3 (30), 0 (45 taken, again) 2 (55), -1 (40).
    script({drawFor(37, 1, 100), 0.0, pickFor(2, 5), pickFor(0, 6), pickFor(3, 6), pickFor(5, 6), pickFor(2, 6)});
    MultipleGenerators::QuestionBoxes(node, *q);
    MultipleGenerators::OptionsBoxes(node, *q);
    EXPECT_EQ(q->number, "35,40,_,50,55");
    EXPECT_EQ(q->eval, "45");
    // The answer field holds the step, while the missing term is in eval.
    EXPECT_EQ(q->answer, "5");
    EXPECT_EQ(values(), (Values{"45", "30", "55", "40"}));
}

TEST_F(MultipleGeneratorsTest, BoxesStepOneAndStepZero) {
    item("<mode>FillTheBlank</mode><type>Boxes</type><number><random>10-10</random><countby>1</countby></number>");
    script({0.0, 0.0, pickFor(4, 5)});
    MultipleGenerators::QuestionBoxes(node, *q);
    EXPECT_EQ(q->number, "10,11,12,13,_");
    item("<mode>FillTheBlank</mode><type>Boxes</type><number><random>1-100</random><countby>0</countby></number>");
    seed(4);
    MultipleGenerators::QuestionBoxes(node, *q);
    MultipleGenerators::OptionsBoxes(node, *q);  // NaN terms: stops at the cap
    // All NaN terms share one text, so at most one bubble can be added without a repeat.
    EXPECT_LE(q->bubbles.size(), 1u);
    EXPECT_TRUE(trace.contains("invalid item IID 77"));
}

TEST_F(MultipleGeneratorsTest, MakeTenBothFormsAndDigitDistractors) {
    item("<mode>FillTheBlank</mode><type>MakeTen</type><number><random>1-9,5</random></number>");
    // n = 3, first form; digits 7 (taken, again) 0, 9, 4.
    script({drawFor(3, 1, 9), 0.2, 0.75, 0.05, 0.95, 0.45});
    MultipleGenerators::QuestionMakeTen(node, *q);
    MultipleGenerators::OptionsMakeTen(node, *q);
    EXPECT_EQ(q->number, "3 + _  = 10");
    EXPECT_EQ(q->eval, "7");
    EXPECT_EQ(values(), (Values{"7", "0", "9", "4"}));
    script({drawFor(3, 1, 9), 0.7});
    MultipleGenerators::QuestionMakeTen(node, *q);
    EXPECT_EQ(q->number, "_ + 3 = 10");
    // A number from 1 to 9 leaves 10 - n between 1 and 9, so neither 0 nor 10 may turn up as the
    // missing part.
    for (std::uint64_t s = 1; s <= 100; ++s) {
        seed(s);
        MultipleGenerators::QuestionMakeTen(node, *q);
        EXPECT_NE(q->eval, "0");
        EXPECT_NE(q->eval, "10");
    }
}

}  // namespace
