/*
 * Builds questions on multiples, factors, primes, parity, rounding, counting sequences and sums to
 * ten. The Question methods leave the drawn number, the unit or step and the missing term in
 * q.number, q.answer and q.eval, and the Options methods turn those texts back into numbers, so
 * the question stage comes first. OptionsMultiple serves several modes and chooses its list of
 * right values by q.qmode. Input that cannot give a question is refused, while some shortfalls are
 * only reported and the question goes on with fewer bubbles.
 */
#include "maths/questions/MultipleGenerators.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/NumberFacts.h"
#include "maths/questions/QuestionDraw.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zumora {

namespace {

using D = QuestionDraw;

// How far QuestionFactor walks up looking for a number with four divisors.
constexpr int kFactorWalk = 1000;

double valueOf(const std::string& text) { return LevelXml::toNumber(text); }

}  // namespace

void MultipleGenerators::QuestionMultiple(pugi::xml_node item, QuestionVO& q) {
    double n = D::drawSingle(item);
    q.number = q.answer = D::text(n);
}

void MultipleGenerators::QuestionFactor(pugi::xml_node item, QuestionVO& q) {
    double n = D::drawSingle(item);
    // The finite test also stops NaN, which would pass both range comparisons.
    if (!std::isfinite(n) || n < 1 || n > NumberFacts::FACT_LIMIT) {
        D::refuse(q, "the factor range gives no whole number from 1 to " + D::text(NumberFacts::FACT_LIMIT));
        return;
    }
    int steps = 0;
    // Walks up to the next number with enough divisors to fill the right bubbles: 7 has only 1 and
    // 7, so it moves on to 8 with 1, 2, 4 and 8.
    while (NumberFacts::getFactors(n).size() < 4) {
        // Both limits are tested before n grows, so getFactors is not asked about a number above
        // FACT_LIMIT.
        if (++steps > kFactorWalk || n + 1 > NumberFacts::FACT_LIMIT) {
            D::refuse(q, "no number with four divisors near the drawn one");
            return;
        }
        n += 1;
    }
    q.number = q.answer = D::text(n);
}

void MultipleGenerators::OptionsMultiple(pugi::xml_node item, QuestionVO& q) {
    std::vector<double> list;
    double fallbackTop = valueOf(q.answer);
    if (q.qmode == "Multiple") {
        double n = valueOf(q.answer);
        // Small numbers use the bound 100, larger ones five times themselves: 12 lists up to 100,
        // and 30, whose fourth multiple is already 120, up to 150.
        list = 4 * n < 100 ? NumberFacts::getMultiples(n, 100) : NumberFacts::getMultiples(n, 5 * n);
    } else if (q.qmode == "Factor") {
        list = NumberFacts::getFactors(valueOf(q.answer));
    } else {
        // Modes other than Multiple and Factor list primes. A fixed entry is a range of one
        // number, with lo equal to hi.
        const std::string range = D::numberText(item, "random");
        double lo = valueOf(range), hi = lo;
        if (range.find('-') != std::string::npos) {
            auto bounds = LevelXml::rangeBounds(range);
            if (!bounds) {
                LevelXml::noteUnreadable("range \"" + range + "\" does not read as two numbers");
                return;
            }
            std::tie(lo, hi) = *bounds;
        }
        list = NumberFacts::getPrimes(lo, hi);
        fallbackTop = hi;
    }

    if (list.empty()) {
        D::refuse(q, "the rule lists no right value");
        return;
    }
    int right = D::half() ? 2 : 3;
    // Counting distinct values on a copy leaves list in its own order, whose last entry serves as
    // the top further down.
    std::vector<double> distinct = list;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < static_cast<std::size_t>(right)) {
        // Fewer right values than bubbles asked for: show each once rather than loop for ever.
        right = static_cast<int>(distinct.size());
        D::invalidItem(q, "the rule lists too few right values");
    }
    for (int i = 0; i < right; ++i)
        if (!D::addFree(q, [&](int) { return D::text(list[LevelXml::pickIndex(list.size())]); })) return;

    const double top = list.empty() ? fallbackTop : list.back();
    if (!std::isfinite(top)) {
        D::invalidItem(q, "no range for the other bubbles");
        return;
    }
    while (q.bubbles.size() < 6) {
        // The fill is not tested against the rule, so right is the least number of right bubbles
        // rather than the exact one. With a top of 96 and a draw of 0.5 the first try is 1 + 48 =
        // 49.
        double v = 1 + std::floor(D::r() * top);
        if (!D::addFree(q, [&](int attempt) { return D::text(attempt == 0 ? v : (v += 1)); })) return;
    }
}

void MultipleGenerators::QuestionCountBy(pugi::xml_node item, QuestionVO& q) {
    std::string steps = LevelXml::pathText(D::questionOf(item), {"answer", "random"});
    // Without a step list the answer already in the question stays.
    if (!steps.empty()) q.answer = D::pickFrom(LevelXml::split(steps));
}

void MultipleGenerators::QuestionOddEven(pugi::xml_node, QuestionVO& q) {
    q.qtext = D::half() ? "POP ODD NUMBERS" : "POP EVEN NUMBERS";
}

void MultipleGenerators::OptionsOddEven(pugi::xml_node item, QuestionVO& q) {
    q.randomPositioning = D::numberText(item, "position");
    long long count = LevelXml::toWhole(valueOf(D::numberText(item, "bubbles")));
    if (count > static_cast<long long>(D::MAX_BUBBLES)) {
        D::invalidItem(q, "more grid bubbles than a grid holds");
        count = static_cast<long long>(D::MAX_BUBBLES);
    }
    double start = D::drawSingle(item);
    // Consecutive whole numbers alternate in parity, so two or more bubbles cover both questions.
    for (long long i = 0; i < count; ++i) q.addBubble(D::text(start + static_cast<double>(i)));
}

void MultipleGenerators::QuestionIntegerRounding(pugi::xml_node item, QuestionVO& q) {
    // The answer field holds the number to be rounded and q.number the unit; the rounded value is
    // worked out only in OptionsIntegerRounding.
    q.answer = D::text(D::drawSingle(item));
    q.number = D::pickFrom(LevelXml::split(D::numberText(item, "roundto")));
    double unit = valueOf(q.number);
    if (unit == 10) q.qtext = "Round to nearest tens";
    else if (unit == 100) q.qtext = "Round to nearest Hundreds";
    else if (unit == 1000) q.qtext = "Round to nearest Thousands";
    else if (unit == 10000) q.qtext = "Round to nearest Ten Thousands";
    q.type = D::pickFrom(LevelXml::split(LevelXml::pathText(D::questionOf(item), {"type", "random"})));
}

void MultipleGenerators::OptionsIntegerRounding(pugi::xml_node, QuestionVO& q) {
    const double a = valueOf(q.answer), unit = valueOf(q.number);
    // The power comes from the length of the unit's text, so for a unit such as 10 or 100 it
    // equals ten units: "10" has two characters and gives 100.
    const double above = std::pow(10.0, static_cast<double>(q.number.size()));
    q.addBubble(D::text(EvaluateResult::roundHalfUp(a / unit) * unit));
    // Keeps the places above the rounding digit: 347 to the nearest 10 has the right bubble 350
    // and keeps 300, so the others come from 300, 310 and so on up to 390.
    const double kept = std::floor(a / (10 * unit)) * above;
    for (int i = 0; i < 3; ++i)
        if (!D::addFree(q, [&](int) { return D::text(D::pick(10) * unit + kept); })) return;
}

void MultipleGenerators::QuestionBoxes(pugi::xml_node item, QuestionVO& q) {
    double start = D::drawSingle(item);
    double step = valueOf(D::pickFrom(LevelXml::split(D::numberText(item, "countby"))));
    q.answer = D::text(step);
    // Lowers the start to a multiple of the step. 23 with step 5 starts at 20, and a blank at
    // index 2 gives "20,25,_,35,40" with "30" in eval.
    start = std::floor(start / step) * step;
    int blank = D::pick(5);
    std::string row;
    for (int i = 0; i < 5; ++i) {
        std::string term = D::text(start + i * step);
        if (i == blank) q.eval = term;
        row += (i ? "," : "") + (i == blank ? std::string("_") : term);
    }
    q.number = row;
}

void MultipleGenerators::OptionsBoxes(pugi::xml_node, QuestionVO& q) {
    const double step = valueOf(q.answer), missing = valueOf(q.eval);
    q.addBubble(q.eval);
    // Works in whole steps, so the wrong terms belong to the same sequence: for 30 with step 5, 6
    // moves by -3 to 2 and gives 15 to 40. The absolute value covers terms that would fall below
    // 0.
    for (int i = 0; i < 3; ++i)
        if (!D::addFree(q, [&](int) { return D::text(std::fabs((missing / step + (D::pick(6) - 3)) * step)); })) return;
}

void MultipleGenerators::QuestionMakeTen(pugi::xml_node item, QuestionVO& q) {
    double n = LevelXml::drawRange(LevelXml::split(D::numberText(item, "random"))[0]);
    // Both addends are counted from 0 to 10: a number outside that asks for a negative one.
    if (!(n >= 0 && n <= 10) || n != std::floor(n)) {
        D::refuse(q, "make ten needs a whole number from 0 to 10, and the range gave " + D::text(n));
        return;
    }
    // The missing addend is stored for OptionsMakeTen: 4 gives "6", and the blank may stand on
    // either side of the plus sign.
    q.eval = D::text(10 - n);
    q.number = D::half() ? D::text(n) + " + _ " + " = 10" : "_ + " + D::text(n) + " = 10";
}

void MultipleGenerators::OptionsMakeTen(pugi::xml_node, QuestionVO& q) {
    q.addBubble(q.eval);
    // Wrong addends come from 0 to 9; the right one is already a bubble, so addFree passes over
    // it.
    for (int i = 0; i < 3; ++i)
        if (!D::addFree(q, [](int) { return D::text(D::pick(10)); })) return;
}

}  // namespace zumora
