#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "maths/NumberText.h"

using zumora::NumberText;

namespace {
struct TextCase {
    double value;
    const char* text;
};
}  // namespace

TEST(NumberTextTest, ShortestTextReadsBackAsTheSameValue) {
    const TextCase cases[] = {
        {3, "3"},          {0, "0"},          {-0.0, "0"},     {120, "120"},
        {0.68, "0.68"},    {0.1 + 0.2, "0.30000000000000004"}, {1.52, "1.52"},
        {0.4 + 0.76 + 0.36, "1.52"},  // a starText sum of the map
        {-2.5, "-2.5"},    {1e21, "1e+21"},   {std::nan(""), "NaN"},
        // Round whole numbers must stay plain digits, or a rounding bubble reads "1e+05".
        {100000, "100000"}, {9e20, "900000000000000000000"}, {-3e6, "-3000000"},
        {0.000001, "0.000001"}, {1.5e-7, "1.5e-07"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::shortest(c.value), c.text) << c.value;
}

TEST(NumberTextTest, FixedTwoRoundsTheExactValueHalfAwayFromZero) {
    const TextCase cases[] = {
        {0.125, "0.13"},        // exact tie: printf's half-even would give 0.12
        {0.5 / 4, "0.13"},      // an average reaction time of 0.5 s over 4 pops
        {0.375, "0.38"},        {2.5, "2.50"},   {12.5, "12.50"}, {10, "10.00"},
        {1.005, "1.00"},        // stored as 1.00499999999999989...
        {0.6499999999999999, "0.65"},  // third digit 9: rounds up
        {0.994, "0.99"},        {0.995, "0.99"},  // 0.995 is stored as 0.99499999...
        {9.999, "10.00"},       {99.995, "100.00"}, {0, "0.00"},
        {-0.125, "-0.13"},      {1234567.891, "1234567.89"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::fixed2(c.value), c.text) << c.value;
}

TEST(NumberTextTest, ParseReadsStoredTextAndGivesZeroForMissingOrBrokenText) {
    const TextCase cases[] = {
        {3, "3"},     {0.62, "0.62"}, {0, ""},   {0, "   "}, {40, " 40\n"},
        {0, "abc"},   {0, "3abc"},    {2, "+2"}, {-1.5, "-1.5"}, {1000, "1e3"},
        // A hand-edited or damaged value never reads as endless or as not-a-number.
        {0, "inf"},   {0, "-inf"},    {0, "INF"}, {0, "infinity"}, {0, "Infinity"},
        {0, "-Infinity"}, {0, "+inf"}, {0, "nan"}, {0, "NaN"}, {0, "-nan"}, {0, "nan(1)"},
        {0, "1e999"}, {0, "-1e999"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::parse(c.text), c.value) << c.text;
}
