/*
 * Builds arithmetic, comparison and ordering questions from level items in two stages. A Question
 * method draws operands, bends them to the item's rule and writes them as text into the question;
 * the matching Options method reads that text back and adds bubbles, so it has to run second. The
 * ascending kind has only the options stage. NaN stands for a missing operand or bound, and the
 * random retries written out here stop at an attempt cap or when the shared work budget is spent.
 */
#include "maths/questions/ArithmeticGenerators.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/QuestionDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zumora {

namespace {

using D = QuestionDraw;
using Operand = ArithmeticGenerators::Operand;

// Ordered comparisons with NaN are false, so a missing bound never triggers a correction such as
// the one in additionRegrouping.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The digit rules work on whole numbers a double holds exactly.
constexpr double kDigitLimit = 1e15;

double tenTo(double place) { return std::pow(10.0, place); }
// Place 0 is the units: digitAt(472, 1) takes floor(47.2) = 47 and keeps 7.
double digitAt(double value, int place) { return std::fmod(std::floor(value / tenTo(place)), 10.0); }
// Only the one place changes: withDigit(402, 1, 3) adds (3 - 0) * 10 and gives 432.
double withDigit(double value, int place, double digit) { return value + (digit - digitAt(value, place)) * tenTo(place); }
// Counts characters, so a sign or a decimal point would count too. The regrouping rules call it
// only after digitRulesApply has accepted both operands.
int digitCount(double value) { return static_cast<int>(D::text(value).size()); }
// When this is false the question keeps its operands as drawn and the regrouping rule is skipped.
bool digitRulesApply(const Operand& a, const Operand& b) {
    auto ok = [](double v) { return std::isfinite(v) && v >= 0 && v == std::floor(v) && v < kDigitLimit; };
    return ok(a.value) && ok(b.value);
}

void set(Operand& o, double value) {
    o.value = value;
    o.text = D::text(value);
}

// Needs two operands. Value and text move together, and a NaN on either side leaves the order
// alone.
void putLargerFirst(std::vector<Operand>& ops) {
    if (ops[1].value > ops[0].value) std::swap(ops[0], ops[1]);
}

// The top of a range entry; a fixed entry has none (NaN), so nothing is brought under it.
double upperBoundOf(pugi::xml_node item, std::size_t entry) {
    std::vector<std::string> entries = LevelXml::split(D::numberText(item, "random"));
    if (entry >= entries.size()) return kNaN;
    auto bounds = LevelXml::rangeBounds(entries[entry]);
    return bounds ? bounds->second : kNaN;
}

// Addition without a carry: every place of b is small enough that a + b never reaches 10.
void additionNoRegrouping(std::vector<Operand>& ops) {
    // The drawn b only decides how many places the new b has. With a = 402, a two-digit b and
    // draws of 0.5, the units give floor(3.5) = 3 and the tens floor(4.5) = 4, so b is 43 and the
    // sum 445 carries nowhere.
    Operand &a = ops[0], &b = ops[1];
    const int k = digitCount(b.value);
    double nb = 0;
    for (int i = 0; i < k; ++i) {
        const double c = 9 - digitAt(a.value, i);
        double e = std::floor(D::r() * c);
        // A 9 in a leaves no room for b, so that digit of a is redrawn as 1 + floor(r x 5) and b
        // takes 3. With r below 1 the place adds up to 8 at most.
        if (e == 0 && c == 0) {
            set(a, withDigit(a.value, i, 1 + std::floor(D::r() * 5)));
            e = 3;
        } else if (e == 0) {
            // A 0 becomes 1 so that b keeps its number of digits; c is at least 1 here, so the
            // place still stays under 10.
            e = 1;
        }
        nb += e * tenTo(i);
    }
    set(b, nb);
}

// Addition with one carrying place. A place digit of 10 is written as two characters, and
// b is then brought under the second range's top in steps of 10: content relies on both.
void additionRegrouping(pugi::xml_node item, std::vector<Operand>& ops) {
    putLargerFirst(ops);
    Operand &a = ops[0], &b = ops[1];
    const int k = digitCount(b.value);
    // The leading place of b is left out of the choice when b has several digits; a one-digit b
    // carries in its units.
    const int carry = static_cast<int>(std::floor(D::r() * (k - 1)));
    std::string digits;
    for (int i = 0; i < k; ++i) {
        const double d = digitAt(a.value, i);
        // The carrying place gets at least 10 - d, which brings the pair to 10 or more. With a =
        // 47, a two-digit b and draws of 0.5, the units give 3 + 3 = 6 and the tens 3, so b is 36
        // and 7 + 6 carries.
        const double e = i == carry ? (10 - d) + std::floor(D::r() * d) : std::floor(D::r() * (10 - d));
        digits = D::text(e) + digits;
    }
    double nb = LevelXml::toNumber(digits);
    const double top = upperBoundOf(item, 1);
    // Steps of 10 leave the units digit as it was drawn. With a = 40 the digits 10 and 3 join to
    // 310; under a top of 39 that drops by 10 * ceil(27.1) = 280 to 30.
    if (nb > top) nb -= 10 * std::ceil((nb - top) / 10);
    set(b, nb);
}

// Subtraction without a borrow: every place of b is at most a's digit there.
void subtractionNoRegrouping(std::vector<Operand>& ops) {
    // With a = 58, a two-digit b and draws of 0.6, the units give floor(4.8) = 4 and the tens
    // floor(3) = 3, so b is 34 and neither place borrows.
    Operand &a = ops[0], &b = ops[1];
    const int k = digitCount(b.value);
    double nb = 0;
    for (int i = 0; i < k; ++i) {
        const double d = digitAt(a.value, i);
        double e = std::floor(D::r() * d);
        // A 0 in a has nothing to take from, so a and b receive the same new digit and the place
        // subtracts to 0: with a = 50 and a draw of 0.5, a becomes 53 and b gets 3 units.
        if (e == 0 && d == 0) {
            e = 1 + std::floor(D::r() * 5);
            set(a, withDigit(a.value, i, e));
        } else if (e == 0) {
            e = 1;
        }
        nb += e * tenTo(i);
    }
    set(b, nb);
}

// Subtraction with one borrowing place, never the leading place when both have as many digits.
void subtractionRegrouping(std::vector<Operand>& ops) {
    Operand &a = ops[0], &b = ops[1];
    const int k = digitCount(b.value);
    // With equal digit counts a borrow in the leading place would make b larger than a, so that
    // place is left out of the span.
    const int span = digitCount(a.value) == k ? k - 1 : k;
    const int borrow = static_cast<int>(std::floor(D::r() * span));
    double nb = 0;
    for (int i = 0; i < k; ++i) {
        const double d = digitAt(a.value, i);
        // The borrowing place needs a digit above a's: with a = 63 and draws of 0.5, the units
        // give 3 + 1 + 3 = 7 and the tens 3, so b is 37. The cap at 9 keeps the result a single
        // digit when a's own digit is 9.
        double e = i == borrow ? std::min(9.0, d + 1 + std::floor(D::r() * (9 - d))) : std::floor(D::r() * d);
        nb += e * tenTo(i);
    }
    set(b, nb);
}

void finishArithmetic(pugi::xml_node item, QuestionVO& q) {
    q.type = D::twoDisplayTypes(item);
    q.qtext = "Choose the correct answer";
}

struct Pair {
    double p, q;
};
// Reads back the comma-separated list that the Question methods write: "12,9" gives 12 and 9, and
// a list with one entry leaves the second operand NaN.
Pair operandsOf(const QuestionVO& q) {
    std::vector<std::string> parts = LevelXml::split(q.number);
    return {EvaluateResult::eval(parts[0]), parts.size() > 1 ? EvaluateResult::eval(parts[1]) : kNaN};
}

double roundHalfUp(double v) { return EvaluateResult::roundHalfUp(v); }

// Offsets from floor(r x span) - shift.
double offset(int span, int shift) { return D::pick(span) - shift; }

// Adds the first candidate whose text and value differ from every bubble's, trying next(attempt).
template <typename Next>
bool addValueFree(QuestionVO& q, Next next) {
    // Comparing values as well as texts keeps two sentences with the same product apart: "2 x 6"
    // is not added beside "3 x 4". The candidate is asked for anew with each attempt number, so
    // next has to vary its result.
    for (int attempt = 0; attempt < D::ATTEMPT_CAP && D::spend(D::ATTEMPT_WORK); ++attempt) {
        std::string candidate = next(attempt);
        const double value = EvaluateResult::eval(candidate);
        bool taken = q.hasBubble(candidate) ||
                     std::any_of(q.bubbles.begin(), q.bubbles.end(),
                                 [&](const auto& b) { return EvaluateResult::eval(b->value()) == value; });
        if (!taken) {
            q.addBubble(std::move(candidate));
            return true;
        }
    }
    // The question is reported and keeps the bubbles it already has; callers stop adding on false.
    D::invalidItem(q, "no free bubble value within the attempt cap");
    return false;
}

// The item's single range; a fixed value has no upper bound (NaN).
std::pair<double, double> singleRange(pugi::xml_node item) {
    const std::string text = D::numberText(item, "random");
    // Without a "-" the entry is a fixed number and becomes the lower bound alone.
    if (text.find('-') == std::string::npos) return {LevelXml::toNumber(text), kNaN};
    if (auto bounds = LevelXml::rangeBounds(text)) return *bounds;
    LevelXml::noteUnreadable("range \"" + text + "\" does not read as two numbers");
    return {kNaN, kNaN};
}

// A candidate raised by 1 until it is free.
bool addRaised(QuestionVO& q, double v) {
    // v is this function's own copy and keeps its increments between attempts: with 12 and 13
    // taken, a start of 12 ends at 14.
    return D::addFree(q, [&](int attempt) { return D::text(attempt == 0 ? v : (v += 1)); });
}

}  // namespace

std::vector<Operand> ArithmeticGenerators::drawOperands(pugi::xml_node item, const QuestionVO& q, std::size_t count) {
    std::vector<std::string> entries = LevelXml::split(D::numberText(item, "random"));
    std::vector<Operand> ops;
    // The list is padded with NaN up to count, so callers may index their operands without
    // checking the size.
    for (std::size_t i = 0; i < count; ++i) {
        Operand o;
        if (i >= entries.size()) {
            set(o, kNaN);
        } else if (entries[i].find('-') != std::string::npos) {
            set(o, LevelXml::drawRange(entries[i]));
        } else {
            // The written text is kept beside the evaluated value, because the question shows the
            // text while the rules compute with the value.
            o.text = entries[i];
            o.value = EvaluateResult::eval(entries[i]);
            if (std::isnan(o.value)) LevelXml::noteUnreadable("operand \"" + entries[i] + "\" is not a number");
        }
        ops.push_back(o);
    }
    if (entries.size() < count) D::invalidItem(q, "the range list has too few operands");
    return ops;
}

void ArithmeticGenerators::cutToSteps(pugi::xml_node item, std::vector<Operand>& ops) {
    std::vector<std::string> steps = LevelXml::split(D::numberText(item, "multiple"));
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const double step = i < steps.size() ? LevelXml::toNumber(steps[i]) : kNaN;
        // With a step of 5, 47 becomes 9 * 5 = 45, while 3 would become 0 and takes 5 instead. An
        // operand without a step turns NaN.
        double v = std::floor(ops[i].value / step) * step;
        set(ops[i], v == 0 ? step : v);
    }
}

void ArithmeticGenerators::QuestionAddition(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = drawOperands(item, q, 2);
    // The rules rewrite the second operand place by place against the first, so the first must
    // have at least as many digits.
    putLargerFirst(ops);
    const std::string rule = D::numberText(item, "type");
    if (rule == "DoubleFact") ops[1] = ops[0];
    else if (rule == "Multiple") cutToSteps(item, ops);
    else if ((rule == "NoRegrouping" || rule == "Regrouping") && digitRulesApply(ops[0], ops[1])) {
        if (rule == "NoRegrouping") additionNoRegrouping(ops);
        else additionRegrouping(item, ops);
    }
    // The larger operand may be shown on either side, since the sum is the same.
    q.number = D::half() ? ops[0].text + "," + ops[1].text : ops[1].text + "," + ops[0].text;
    finishArithmetic(item, q);
}

void ArithmeticGenerators::QuestionSubtraction(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = drawOperands(item, q, 2);
    // Rewrites each text from its value, so a fixed entry loses its written form here, unlike in
    // QuestionAddition.
    for (Operand& o : ops) set(o, o.value);
    putLargerFirst(ops);
    const std::string rule = D::numberText(item, "type");
    if (rule == "Multiple") cutToSteps(item, ops);
    else if ((rule == "NoRegrouping" || rule == "Regrouping") && digitRulesApply(ops[0], ops[1])) {
        if (rule == "NoRegrouping") subtractionNoRegrouping(ops);
        else subtractionRegrouping(ops);
    }
    // The rule may have reversed the order: 23 and 22 cut to steps of 5 and 11 become 20 and 22.
    // Ordering again keeps the difference from going below 0.
    putLargerFirst(ops);
    q.number = ops[0].text + "," + ops[1].text;
    finishArithmetic(item, q);
}

void ArithmeticGenerators::QuestionMultiplication(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = drawOperands(item, q, 2);
    if (D::numberText(item, "type") == "Multiple") cutToSteps(item, ops);
    q.number = ops[0].text + "," + ops[1].text;
    // The answer field carries the item's mechanic text here, not the product; the options work
    // the product out from q.number.
    q.answer = LevelXml::pathText(D::questionOf(item), {"type", "mechanic"});
    finishArithmetic(item, q);
}

void ArithmeticGenerators::QuestionDivision(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = drawOperands(item, q, 2);
    if (D::numberText(item, "type") == "Multiple") cutToSteps(item, ops);
    // A divisor of 0 would ask for "Infinity"; it divides by 1 as the distractors do.
    if (ops[1].value == 0) set(ops[1], 1);
    // The dividend is built as a product so that the division comes out as the first operand: 7
    // and 3 are stored as "21,3", and the right bubble is 7.
    q.number = D::text(ops[0].value * ops[1].value) + "," + ops[1].text;
    finishArithmetic(item, q);
}

void ArithmeticGenerators::QuestionCompare(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = drawOperands(item, q, 2);
    const double a = ops[0].value, b = ops[1].value;
    // The right sign goes into eval, because the bubbles are the same three signs whatever the
    // operands are.
    q.eval = a < b ? "<" : a > b ? ">" : "=";
    q.number = ops[0].text + "," + ops[1].text;
    // An item without a type list keeps the display type the question already has.
    if (!LevelXml::pathText(D::questionOf(item), {"type", "random"}).empty()) q.type = D::twoDisplayTypes(item);
}

void ArithmeticGenerators::QuestionGreater(pugi::xml_node item, QuestionVO& q) {
    q.number = q.answer = D::text(D::drawSingle(item));
}

// Drawing the number is the same for both kinds; only the bubbles differ.
void ArithmeticGenerators::QuestionLesser(pugi::xml_node item, QuestionVO& q) { QuestionGreater(item, q); }

void ArithmeticGenerators::OptionsAddition(pugi::xml_node, QuestionVO& q) {
    const Pair ops = operandsOf(q);
    const double p = ops.p, r = ops.q;
    // The right sum goes in first, so the wrong candidates are checked against it.
    q.addBubble(D::text(roundHalfUp(p + r)));
    for (int i = 0; i < 3; ++i)
        if (!D::addFree(q, [&](int attempt) {
                // Both offsets are drawn again on each attempt and run from -5 to 4: 12 + 9 may
                // turn into 10 + 13 = 23. From attempt 5 on the second operand gets 1 more, which
                // shifts the range of sums when the near ones are taken.
                double pp = p + offset(10, 5), qq = r + offset(10, 5);
                if (attempt >= 5) qq += 1;
                return D::text(roundHalfUp(std::fabs(pp + qq)));
            }))
            return;
}

void ArithmeticGenerators::OptionsSubtraction(pugi::xml_node, QuestionVO& q) {
    const Pair ops = operandsOf(q);
    const double p = ops.p, r = ops.q;
    q.addBubble(D::text(roundHalfUp(p - r)));
    for (int i = 0; i < 3; ++i) {
        // Unlike in addition, the offsets are drawn once for each bubble; a taken result is then
        // raised by 1 rather than drawn again.
        double pp = p + offset(10, 5), qq = r + offset(10, 5);
        if (!addRaised(q, roundHalfUp(std::fabs(pp - qq)))) return;
    }
}

void ArithmeticGenerators::OptionsMultiplication(pugi::xml_node, QuestionVO& q) {
    const Pair ops = operandsOf(q);
    const double p = ops.p, r = ops.q;
    q.addBubble(D::text(p * r));
    for (int i = 0; i < 3; ++i)
        if (!D::addFree(q, [&](int attempt) {
                // Offsets run from -2 to 1, a narrower spread than for sums because a product
                // changes faster: 6 x 7 may become 5 x 8 = 40.
                double pp = p + offset(4, 2), qq = r + offset(4, 2);
                if (attempt >= 5) qq += 1;
                return D::text(std::fabs(pp * qq));
            }))
            return;
}

void ArithmeticGenerators::OptionsMultiplicationSentence(pugi::xml_node, QuestionVO& q) {
    const Pair ops = operandsOf(q);
    const double p = ops.p, r = ops.q;
    q.addBubble(D::text(p) + " x " + D::text(r));
    for (int i = 0; i < 3; ++i) {
        double pp = std::fabs(p + offset(4, 2)), qq = std::fabs(r + offset(4, 2));
        if (!addValueFree(q, [&](int attempt) {
                // pp and qq live outside the lambda, so the increments add up over the attempts
                // and move the product away from the values already taken.
                if (attempt > 0) (D::half() ? pp : qq) += 1;
                return D::text(pp) + " x " + D::text(qq);
            }))
            return;
    }
}

void ArithmeticGenerators::OptionsDivision(pugi::xml_node, QuestionVO& q) {
    const Pair ops = operandsOf(q);
    const double p = ops.p, r = ops.q;
    q.addBubble(D::text(p / r));
    for (int i = 0; i < 3; ++i) {
        double pp = p + offset(4, 2), qq = r + offset(4, 2);
        // A factor of 0 becomes 1 on both sides, which keeps the quotient finite and the division
        // defined. For 20 / 5, offsets of 1 and -1 give 21 / 4 = 5.25, rounded to 5.
        if (pp == 0) pp = 1;
        if (qq == 0) qq = 1;
        if (!addRaised(q, std::fabs(roundHalfUp(pp / qq)))) return;
    }
}

void ArithmeticGenerators::OptionsCompare(pugi::xml_node, QuestionVO& q) {
    for (const char* sign : {">", "=", "<"}) q.addBubble(sign);
}

void ArithmeticGenerators::OptionsGreater(pugi::xml_node item, QuestionVO& q) {
    const std::pair<double, double> range = singleRange(item);
    const double lo = range.first, hi = range.second;
    const double m = LevelXml::toNumber(q.answer);
    // For an answer of 40 in the range 10 to 50 and draws of 0.5, above gives 40 + 1 + 5 = 46 and
    // below gives 10 + 15 = 25.
    auto above = [&] { return m + 1 + std::floor(D::r() * (hi - m)); };
    auto below = [&] { return lo + std::floor(D::r() * (m - lo)); };
    // Two larger numbers are asked for, and a coin toss decides on a third; the loop then fills up
    // to six bubbles from the lower side.
    if (!addRaised(q, above()) || !addRaised(q, above())) return;
    if (D::half() && !addRaised(q, above())) return;
    while (q.bubbles.size() < 6)
        if (!addRaised(q, below())) return;
}

void ArithmeticGenerators::OptionsLesser(pugi::xml_node item, QuestionVO& q) {
    double m = LevelXml::toNumber(q.answer);
    // Nothing is less than 0: such an answer is drawn again so the question has a right bubble.
    for (int attempt = 0; m == 0 && attempt < D::ATTEMPT_CAP && D::spend(D::ATTEMPT_WORK); ++attempt) {
        m = D::drawSingle(item);
        // The shown number and the answer change together, so the question still matches the
        // bubbles built from m.
        q.number = q.answer = D::text(m);
    }
    if (!std::isfinite(m) || m == 0) {
        D::invalidItem(q, "no answer a smaller number can be found for");
        return;
    }
    const int k = digitCount(m);
    // The bubbles are drawn from the band with as many digits as the answer: 47 gives 10 to 99.
    const double lo = tenTo(k - 1), hi = tenTo(k) - 1;
    auto below = [&] { return lo + std::floor(D::r() * (m - lo)); };
    double first;
    // The first bubble has to be smaller than the answer, so that the question can be solved. With
    // 47 it comes from 11 to 46, with 11 it is 10, and with 10, the bottom of its band, it is
    // drawn from the numbers under 10.
    if (m > lo + 1) {
        first = below();
        if (first == lo) first = lo + 1;
    } else if (m == lo + 1) {
        first = lo;  // lo + 1 would be the answer itself
    } else {
        first = std::floor(D::r() * m);  // the answer is the band's lowest number
    }
    if (!addRaised(q, first)) return;
    while (q.bubbles.size() < 6) {
        // The rest fall on either side of the answer: with 47 and draws of 0.5, the upper side
        // gives 47 + 26 = 73 and the lower 10 + 18 = 28.
        double v = D::half() ? m + std::floor(D::r() * (hi - m)) : below();
        if (!addRaised(q, v)) return;
    }
}

void ArithmeticGenerators::OptionsAscending(pugi::xml_node item, QuestionVO& q) {
    long long count = LevelXml::toWhole(LevelXml::toNumber(D::numberText(item, "bubbles")));
    if (count > static_cast<long long>(D::MAX_BUBBLES)) {
        D::invalidItem(q, "more sorting bubbles than a layout holds");
        count = static_cast<long long>(D::MAX_BUBBLES);
    }
    // Set before the branches so that consecutive and drawn lists both carry the layout.
    q.randomPositioning = D::numberText(item, "position");
    // Consecutive numbers differ from each other, so no duplicate search is needed: a first number
    // of 7 and a count of 4 give 7, 8, 9 and 10.
    if (D::numberText(item, "ordering") == "consecutive") {
        const double first = D::drawSingle(item);
        for (long long i = 0; i < count; ++i) q.addBubble(D::text(first + static_cast<double>(i)));
        return;
    }
    std::vector<double> drawn;
    for (long long i = 0; i < count; ++i) {
        double v = D::drawSingle(item);
        // Sorting needs distinct numbers, so a repeat is drawn again. A range such as 1-3 can
        // never fill five bubbles, hence the limit; the bubbles added before it is reached stay.
        for (int attempt = 1; std::find(drawn.begin(), drawn.end(), v) != drawn.end(); ++attempt) {
            if (attempt >= D::ATTEMPT_CAP || !D::spend(D::ATTEMPT_WORK)) {
                D::invalidItem(q, "the range holds fewer numbers than the bubbles asked for");
                return;
            }
            v = D::drawSingle(item);
        }
        drawn.push_back(v);
        q.addBubble(D::text(v));
    }
}

}  // namespace zumora
