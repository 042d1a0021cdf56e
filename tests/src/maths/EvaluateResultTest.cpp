/*
 * Pins how texts become numbers and how a selected bubble is judged. One table feeds texts in the
 * content's notation to EvaluateResult::eval, further tests hold the stricter arithmetic parser
 * and the rounding helpers to their limits, and a second table runs checkQuestion mode by mode.
 * NaN is the usual result for a text that does not read as a number, and the judging cases expect
 * such a text to be refused. They set the question's fields directly, with no XML involved.
 */
#include "maths/ArithmeticParser.h"
#include "maths/EvaluateResult.h"
#include "maths/NumberConverter.h"
#include "maths/questions/QuestionVO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using zumora::ArithmeticParser;
using zumora::EvaluateResult;
using zumora::NumberConverter;
using zumora::QuestionVO;

namespace {

constexpr double kNaN = std::nan("");

// Some texts do not read as plain decimals. ?2,1,5? is a mixed number, 2 + 1/5 = 2.2, with commas
// or semicolons between its parts, and x multiplies. In the two entries that start with a dot the
// dots are counted, so ..... is 5 and .5 is 1, not a half.
struct Reading {
    const char* text;
    double value;
};

// Every example the content relies on, with the value it must read as.
const Reading kReadings[] = {
    {"5", 5}, {"90", 90}, {"156800", 156800}, {"0.5", 0.5}, {"2.40", 2.4}, {"1.0", 1}, {"12.45", 12.45},
    {"-5", -5}, {"3/4", 0.75}, {"5/4", 1.25}, {"90/10", 9}, {"0.49/0.7", 0.7}, {"8.0/4.0", 2},
    {"?2,1,5?", 2.2}, {"?3,1,4?", 3.25}, {"?2,1,10?", 2.1}, {"?2;4;5?", 2.8}, {"?2,2,3?+?1,1,3?", 4},
    {"25%", 0.25}, {".....", 5}, {".5", 1}, {"", 0}, {" 3", 3},
    {"2+3", 5}, {"75-25", 50}, {"3/8+1/8", 0.5}, {"10/10-1/2", 0.5}, {"1.27+2", 3.27}, {"9-6.5", 2.5},
    {"20x4", 80}, {"3x1/4", 0.75}, {"1.2x0.5", 0.6}, {"0.1x0.1", 0.1 * 0.1}, {"35x2", 70},
    {"4900/70", 70}, {"5.0/2.5", 2},
    {"40+40+20", 100}, {"90-12-18", 60}, {"6+5+6", 17}, {"55+15+400", 470}, {"8-2+3", 9}, {"8+2-3", 7},
    {"15+25/5", 20}, {"45-10/2", 40}, {"1700+2500/5", 2200}, {"8500-3000/6", 8000},
    {"3+4x5", 23}, {"5x2-3", 7}, {"1/2+3", 3.5}, {"(1+1)x3", 6}, {"(2+2)/2", 2},
    {"1/2+1/3", 5.0 / 6.0}, {"9/10-4/10", 0.5}, {"1/4-3/4", -0.5}, {"-3/4", -0.75},
    {"0.3-0.1", 0.2}, {"100/100-45/100", 0.55}, {"3 x 4", 12},
};

TEST(EvaluateResultTest, ReadsEveryNotationExample) {
    for (const Reading& r : kReadings) {
        // A NaN reading cannot slip through, because EXPECT_NEAR fails when the difference is NaN.
        const double v = EvaluateResult::eval(r.text);
        // Exact where the notation promises exact; the others within rounding of the last digit.
        EXPECT_NEAR(v, r.value, 1e-12) << '"' << r.text << '"';
    }
    // Plain double subtraction of 0.1 from 0.3 gives 0.19999999999999998, so this exact check
    // fails if eval merely subtracts the two doubles.
    EXPECT_EQ(EvaluateResult::eval("0.3-0.1"), 0.2);
    EXPECT_EQ(EvaluateResult::eval("100/100-45/100"), 0.55);
}

TEST(EvaluateResultTest, TextsOutsideTheNotationAreNotNumbers) {
    // Several of these start out readable, such as 1e999x and 0x1g, so the whole text has to fit
    // the notation and not just its beginning. A sum in parentheses is accepted in kReadings, as
    // in (1+1)x3, but the product in (2x3)x4 is refused.
    for (const char* text : {"ones", "tenths", "Hundreds", "3/4@1/2", "_ + 8 = 15", "(2x3)x4", "inf", "nan", "0x1g",
                             "1e999x", "(1+", "(1+1)%"}) {
        EXPECT_TRUE(std::isnan(EvaluateResult::eval(text))) << '"' << text << '"';
    }
}

TEST(EvaluateResultTest, SignsAndWordsAreNeverNumbers) {
    for (const char* text : {">", "=", "<"}) EXPECT_TRUE(std::isnan(EvaluateResult::eval(text))) << text;
}

TEST(ArithmeticParserTest, OnlyArithmeticIsAccepted) {
    EXPECT_EQ(ArithmeticParser::evaluate("(1+2)*3"), 9);
    // Powers group from the right: 2^(3^2) = 2^9 = 512, where grouping from the left would give
    // 64.
    EXPECT_EQ(ArithmeticParser::evaluate("2^3^2"), 512);
    EXPECT_EQ(ArithmeticParser::evaluate("-(4-6)"), 2);
    EXPECT_EQ(ArithmeticParser::evaluate(" ( 1 + 1 ) / 4 "), 0.5);
    // The parser is stricter than its neighbours: empty text is NaN here but 0 in
    // EvaluateResult::eval, and 1e3 is refused although LevelXml::toNumber reads it as 1000.
    for (const char* text : {"", "()", "1+", "system(1)", "a", "1;2", "1,2", "2**3", "1 2", "1..2", "1e3"})
        EXPECT_TRUE(std::isnan(ArithmeticParser::evaluate(text))) << '"' << text << '"';
}

TEST(ArithmeticParserTest, LengthAndNestingAreBounded) {
    // The parentheses balance, so the grammar is not what refuses this text. The ten levels
    // further down show that modest nesting still works.
    std::string deep(ArithmeticParser::MAX_DEPTH + 1, '(');
    deep += "1" + std::string(ArithmeticParser::MAX_DEPTH + 1, ')');
    EXPECT_TRUE(std::isnan(ArithmeticParser::evaluate(deep)));
    std::string ok(10, '(');
    ok += "1" + std::string(10, ')');
    EXPECT_EQ(ArithmeticParser::evaluate(ok), 1);
    // The sum stays well formed however long it grows, and the loop stops at the first length
    // above MAX_LENGTH.
    std::string longText = "1";
    while (longText.size() <= ArithmeticParser::MAX_LENGTH) longText += "+1";
    EXPECT_TRUE(std::isnan(ArithmeticParser::evaluate(longText)));
    EXPECT_TRUE(std::isnan(EvaluateResult::eval("(" + longText + ")")));
}

TEST(NumberConverterTest, FractionsAndRounding) {
    EXPECT_EQ(NumberConverter::stringToDec("3/4"), 0.75);
    EXPECT_EQ(NumberConverter::stringToDec("0.5"), 0.5);
    // A second slash gives 0 whereas a word gives NaN, so a caller cannot detect each malformed
    // text by testing for NaN.
    EXPECT_EQ(NumberConverter::stringToDec("1/2/3"), 0);
    EXPECT_TRUE(std::isnan(NumberConverter::stringToDec("ones")));
    // 2.25 and 0.125 are exact in binary and therefore true ties; both go up.
    EXPECT_EQ(NumberConverter::roundOne(2.25), 2.3);
    EXPECT_EQ(NumberConverter::roundTwo(0.125), 0.13);
    EXPECT_EQ(NumberConverter::roundFour(0.33333), 0.3333);
    EXPECT_EQ(EvaluateResult::setPrecision(2.5, 0), 3);
    // Ties move towards positive infinity, not away from zero: 2.5 becomes 3 but -2.5 becomes -2.
    // NumberText::fixed2 differs, giving -0.13 for -0.125.
    EXPECT_EQ(EvaluateResult::setPrecision(-2.5, 0), -2);
}

// The rows are filled by position, so adding or moving a field shifts the meaning of the rows
// below. Here selected is the text of the chosen bubble and right is the expected verdict.
struct Judgement {
    const char* mode;
    const char* answer;
    const char* number;
    const char* eval;
    const char* type;
    const char* qtext;
    const char* selected;
    bool right;
};

// Copies the question side alone: selected is handed to checkQuestion separately, and right stays
// with the test.
QuestionVO questionFor(const Judgement& j) {
    QuestionVO q;
    q.qmode = j.mode;
    q.answer = j.answer;
    q.number = j.number;
    q.eval = j.eval;
    q.type = j.type;
    q.qtext = j.qtext;
    return q;
}

// Some rows worked through: places count from 0 at the right, so place 2 of 5609 is 6; 45 to the
// nearest 10 is a tie and goes up to 50; 1 divided by 3 accepts 0.3333, the quotient to four
// decimals; 4 divides 12 but not 18, so it is no common factor. Model refuses 03 for 30 and
// FillTheBlank refuses 45.0 for 45, so an equal value is not enough there.
const Judgement kJudgements[] = {
    {"Multiple", "7", "", "", "", "", "21", true},
    {"Multiple", "7", "", "", "", "", "22", false},
    {"Multiple", "0", "", "", "", "", "0", false},  // a remainder by zero is NaN
    {"Factor", "12", "", "", "", "", "4", true},
    {"Factor", "12", "", "", "", "", "5", false},
    {"Greater", "10", "", "", "", "", "11", true},
    {"Greater", "10", "", "", "", "", "10", false},
    {"Lesser", "10", "", "", "", "", "9", true},
    {"Lesser", "10", "", "", "", "", "NaN", false},
    {"Equivalent", "6+5+6", "", "", "", "", "17", true},
    {"Equivalent", "0.33", "", "", "", "", "1/3", false},
    {"Round", "2.5", "", "", "", "", "3", true},
    {"Model", "30", "", "", "", "", "30", true},
    {"Model", "30", "", "", "", "", "03", false},
    {"Image", "7", "", "", "", "", "7", true},
    {"IntegerRounding", "45", "10", "", "", "", "50", true},
    {"IntegerRounding", "45", "10", "", "", "", "40", false},
    {"Addition", "", "3,4", "", "", "", "7", true},
    {"Addition", "", "3,4", "", "", "", "8", false},
    {"Addition", "", "3", "", "", "", "3", false},  // one operand: nothing to add
    {"Subtraction", "", "9,4", "", "", "", "5", true},
    {"Multiplication", "", "3,4", "", "", "", "3 x 4", true},
    {"Multiplication", "", "3,4", "", "", "", "2 x 6", true},
    {"Division", "", "12,4", "", "", "", "3", true},
    {"Division", "", "1,3", "", "", "", "0.3333", true},
    {"Chart", "", "", "5", "", "", "5", true},
    {"Compare", "", "", "<", "", "", "<", true},
    {"Compare", "", "", "<", "", "", ">", false},
    {"ThreeOperands", "", "", "14", "", "", "14", true},
    {"ThreeOperands", "", "", "14", "", "", "14.0001", false},
    {"Underlined", "", "", "hundredths", "PlaceValue", "", "hundredths", true},
    {"Underlined", "", "", "hundredths", "PlaceValue", "", "tenths", false},
    {"Underlined", "", "", "300", "Equivalent", "", "300", true},
    {"PlaceValue", "2", "5609", "", "", "", "6", true},
    {"PlaceValue", "0", "5609", "", "", "", "9", true},
    {"PlaceValue", "2", "5609", "", "", "", "5", false},
    {"PlaceValueExpanded", "", "", "310", "", "", "310", true},
    {"FillTheBlank", "", "", "45", "", "", "45", true},
    {"FillTheBlank", "", "", "45", "", "", "45.0", false},
    {"Common Multiple", "2 and 3", "", "", "", "", "12", true},
    {"Common Multiple", "2 and 3", "", "", "", "", "8", false},
    {"Common Multiple", "2", "", "", "", "", "2", false},
    {"Common Factor", "12 and 18", "", "", "", "", "6", true},
    {"Common Factor", "12 and 18", "", "", "", "", "4", false},
    {"Square", "4", "", "", "", "", "16", true},
    {"Cube", "3", "", "", "", "", "27", true},
    {"Prime", "", "", "", "", "", "1", false},
    {"Prime", "", "", "", "", "", "2", true},
    {"Prime", "", "", "", "", "", "37", true},
    {"Prime", "", "", "", "", "", "49", false},
    {"OddEven", "", "", "", "", "POP EVEN NUMBERS", "14", true},
    {"OddEven", "", "", "", "", "POP EVEN NUMBERS", "15", false},
    {"OddEven", "", "", "", "", "POP ODD NUMBERS", "15", true},
    {"OddEven", "", "", "", "", "POP NUMBERS", "15", false},
    {"ascending", "", "", "", "", "", "1", false},
    {"", "", "", "", "", "", "", false},
};

TEST(EvaluateResultTest, JudgesEachModeByItsRule) {
    for (const Judgement& j : kJudgements) {
        QuestionVO q = questionFor(j);
        // The message repeats the row, since the loop would otherwise not tell which case failed.
        EXPECT_EQ(EvaluateResult::checkQuestion(q, j.selected), j.right)
            << j.mode << " answer " << j.answer << " number " << j.number << " eval " << j.eval << " selected "
            << j.selected;
    }
}

// A place outside the number names no digit, so no bubble is right (not even an empty one).
TEST(EvaluateResultTest, PlaceOutsideTheNumberAcceptsNothing) {
    // The last place is beyond the range of a 64-bit integer, so digits that do not fit a whole
    // number are covered as well.
    for (const char* place : {"4", "-1", "NaN", "ones", "99999999999999999999"}) {
        QuestionVO q = questionFor({"PlaceValue", place, "5609", "", "", "", "", false});
        // All four digits of 5609 are tried, together with the empty text, which would match a
        // digit lookup that came back empty.
        for (const char* selected : {"", "5", "6", "0", "9"})
            EXPECT_FALSE(EvaluateResult::checkQuestion(q, selected)) << place << " / " << selected;
    }
}

// 0, negatives and fractions were once taken for primes by a test that only looked for divisors.
TEST(EvaluateResultTest, ZeroNegativesAndFractionsAreNotPrime) {
    // -7 is listed because a test that ignores the sign would accept it.
    for (const char* selected : {"0", "-7", "2.5", "NaN", "ones", ""}) {
        QuestionVO q = questionFor({"Prime", "", "", "", "", "", selected, false});
        EXPECT_FALSE(EvaluateResult::checkQuestion(q, selected)) << selected;
    }
}

// A word or a "NaN" bubble once counted as odd, since its remainder is not 0.
TEST(EvaluateResultTest, OnlyWholeNumbersAreOddOrEven) {
    // Both texts are needed: a value that is not whole has to fail as even and as odd, so failing
    // one must not make it pass as the other.
    for (const char* text : {"POP ODD NUMBERS", "POP EVEN NUMBERS"})
        for (const char* selected : {"NaN", "ones", "2.5", "Infinity"}) {
            QuestionVO q = questionFor({"OddEven", "", "", "", "", text, selected, false});
            EXPECT_FALSE(EvaluateResult::checkQuestion(q, selected)) << text << " / " << selected;
        }
}

}  // namespace
