/*
 * Draws number sentences with one blank and expressions of three operands, and makes the answer
 * bubbles for them and for arithmetic items whose operands move in steps. Question steps store
 * their numbers as text in the record, and the option steps split that text again, so the two
 * sides must keep the same format. The unshifted value is added as the first bubble, then up to
 * three shifted ones go through addFree, which asks for new candidates until a text is free. When
 * it gives up, the option step ends with the bubbles it has.
 */
#include "maths/questions/SentenceGenerators.h"

#include "maths/EvaluateResult.h"
#include "maths/questions/ArithmeticGenerators.h"
#include "maths/questions/QuestionDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zumora {

namespace {

using D = QuestionDraw;
using Operand = ArithmeticGenerators::Operand;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double num(const std::string& text) { return LevelXml::toNumber(text); }

std::vector<double> numbersOf(const std::string& list) {
    std::vector<double> out;
    for (const std::string& part : LevelXml::split(list)) out.push_back(num(part));
    return out;
}

// A missing entry becomes NaN instead of a read past the end. NaN passes through the arithmetic
// and makes every ordering test false, so checks such as a <= 0 do not catch it.
double at(const std::vector<double>& values, std::size_t i) { return i < values.size() ? values[i] : kNaN; }

std::string entryAt(pugi::xml_node item, std::size_t i) {
    std::vector<std::string> entries = LevelXml::split(D::numberText(item, "random"));
    return i < entries.size() ? entries[i] : "";
}

// A "-" anywhere makes the entry a range such as "3-9"; without one, even an empty entry counts as
// fixed.
bool isFixed(const std::string& entry) { return entry.find('-') == std::string::npos; }

// The three numbers of a sentence and where its blank stands: 0 first, 1 second, 2 result.
struct Sentence {
    double x, y, z;
    int blank;
};

Sentence readSentence(const QuestionVO& q) {
    std::vector<std::string> parts = LevelXml::split(q.answer);
    auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    Sentence s{num(part(0)), num(part(1)), num(part(2)), 2};
    // The blank is found by comparing texts, and the earlier place wins a tie: "4,4,8" with eval
    // "4" reads as blank 0 even if the second number was left out. Both places hold the same value
    // there, so the right answer is unaffected.
    if (part(0) == q.eval) s.blank = 0;
    else if (part(1) == q.eval) s.blank = 1;
    return s;
}

// Bubbles 2 to 4 of a sentence: candidate(d, e) from two offsets of -4..3, cut to the
// blank's step when the item has steps, made positive and raised while taken.
template <typename Candidate>
void sentenceOptions(pugi::xml_node item, QuestionVO& q, int blank, Candidate candidate) {
    q.addBubble(q.eval);
    const std::string stepsText = D::numberText(item, "multiple");
    double step = 1;
    const bool stepped = !stepsText.empty();
    if (stepped) {
        std::vector<double> steps = numbersOf(stepsText);
        const double s1 = at(steps, 0), s2 = at(steps, 1);
        // A blank operand uses its own step and a blank result the smaller of the two: steps
        // "5,10" give 5, 10 and 5 for blanks 0, 1 and 2.
        step = blank == 0 ? s1 : blank == 1 ? s2 : (s1 < s2 ? s1 : s2);
    }
    for (int i = 0; i < 3; ++i) {
        const double d = D::pick(8) - 4, e = D::pick(8) - 4;
        double v = candidate(d, e);
        // With step 5 a candidate of -17 is cut to -15 and then shown as 15. Cutting before the
        // sign is dropped gives the same size, since trunc goes toward zero.
        if (stepped) v = std::trunc(v / step) * step;
        v = std::fabs(v);
        // The lambda changes v itself, so each retry continues from the last value: 15, 20, 25
        // with step 5, or one higher each time without steps.
        if (!D::addFree(q, [&](int attempt) { return D::text(attempt == 0 ? v : (v += step)); })) return;
    }
}

// Where a sentence's blank goes and what it holds: a uniform pick of three places.
void writeSentence(QuestionVO& q, double a, double b, double result, const char* sign) {
    const std::string ta = D::text(a), tb = D::text(b), tr = D::text(result);
    const std::string op = std::string(" ") + sign + " ";
    // For 7 + 5 = 12 the three cases are "_ + 5 = 12" with eval "7", "7 + _ = 12" with eval "5",
    // and "7 + 5 = _" with eval "12".
    switch (D::pick(3)) {
    case 0:
        q.number = "_" + op + tb + " = " + tr;
        q.eval = ta;
        break;
    case 1:
        q.number = ta + op + "_ = " + tr;
        q.eval = tb;
        break;
    default:
        q.number = ta + op + tb + " = _";
        q.eval = tr;
        break;
    }
    // All three numbers are kept whichever is blank, because readSentence needs the full set to
    // work out the bubbles.
    q.answer = ta + "," + tb + "," + tr;
}

bool hasSteps(pugi::xml_node item) { return D::numberText(item, "type") == "Multiple"; }

// The walk of the operand pair in the step options: each bubble moves the pair from where
// the last one left it, by -3..2 steps per operand; an operand at 0 or below takes its step.
template <typename Combine>
void pairWalkOptions(QuestionVO& q, pugi::xml_node item, Combine combine) {
    std::vector<double> operands = numbersOf(q.number);
    std::vector<double> steps = numbersOf(D::numberText(item, "multiple"));
    double a = at(operands, 0), b = at(operands, 1);
    const double m1 = at(steps, 0), m2 = at(steps, 1);
    q.addBubble(D::text(combine(a, b)));
    for (int i = 0; i < 3; ++i) {
        // With a step of 5, an operand of 10 and a pick of 0, the operand moves by -15 to -5, and
        // the check below sets it to 5.
        a += (D::pick(6) - 3) * m1;
        b += (D::pick(6) - 3) * m2;
        if (a <= 0) a = m1;
        if (b <= 0) b = m2;
        // Stored rounded half up: the bubbles show whole numbers.
        double v = std::fabs(combine(a, b));
        // Retries move only v, by one of the two steps, and leave a and b alone, so the next
        // bubble walks on from the pair and not from the retried value. Rounding affects the text
        // only; v keeps its fraction between retries.
        bool added = D::addFree(q, [&](int attempt) {
            if (attempt > 0) v = std::fabs(v + (D::half() ? m1 : m2));
            return D::text(EvaluateResult::roundHalfUp(v));
        });
        if (!added) return;
    }
}

}  // namespace

void SentenceGenerators::QuestionAdditionSentence(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = ArithmeticGenerators::drawOperands(item, q, 2);
    // The cut must come before the result is computed, so that the sum belongs to the operands the
    // sentence shows.
    if (hasSteps(item)) ArithmeticGenerators::cutToSteps(item, ops);
    writeSentence(q, ops[0].value, ops[1].value, ops[0].value + ops[1].value, "+");
}

void SentenceGenerators::QuestionSubtractionSentence(pugi::xml_node item, QuestionVO& q) {
    std::vector<Operand> ops = ArithmeticGenerators::drawOperands(item, q, 1);
    const std::string second = entryAt(item, 1);
    // The second operand is drawn from its lower bound up to the first, so b never exceeds a.
    Operand b;
    b.value = isFixed(second) ? EvaluateResult::eval(second) : LevelXml::drawBetween(LevelXml::rangeLow(second), ops[0].value);
    ops.push_back(b);
    if (hasSteps(item)) ArithmeticGenerators::cutToSteps(item, ops);
    // A fixed second entry is not limited by the first: 5 and a fixed 8 are swapped here and asked
    // as 8 - 5 = 3.
    if (ops[0].value < ops[1].value) std::swap(ops[0], ops[1]);
    writeSentence(q, ops[0].value, ops[1].value, ops[0].value - ops[1].value, "-");
}

void SentenceGenerators::OptionsAdditionSentence(pugi::xml_node item, QuestionVO& q) {
    const Sentence s = readSentence(q);
    // The sentence is solved for its blank after the other two numbers are shifted. For 7 + 5 = 12
    // with the first number blank, d = 2 and e = -1 give (12 + 2) - (5 - 1) = 10.
    sentenceOptions(item, q, s.blank, [&](double d, double e) {
        if (s.blank == 0) return (s.z + d) - (s.y + e);
        if (s.blank == 1) return (s.z + d) - (s.x + e);
        return (s.x + d) + (s.y + e);
    });
}

void SentenceGenerators::OptionsSubtractionSentence(pugi::xml_node item, QuestionVO& q) {
    const Sentence s = readSentence(q);
    // Here the blank first number is a sum and the other two are differences. For 12 - 5 = 7 with
    // the second number blank, d = 2 and e = 1 give (12 + 1) - (7 + 2) = 4.
    sentenceOptions(item, q, s.blank, [&](double d, double e) {
        if (s.blank == 0) return (s.z + d) + (s.y + e);
        if (s.blank == 1) return (s.x + e) - (s.z + d);
        return (s.x + d) - (s.y + e);
    });
}

void SentenceGenerators::QuestionThreeOperands(pugi::xml_node item, QuestionVO& q) {
    std::vector<std::string> signs = LevelXml::split(D::numberText(item, "sign"));
    const std::string s1 = signs[0], s2 = signs.size() > 1 ? signs[1] : "";
    const bool stepped = hasSteps(item);
    std::vector<double> steps = numbersOf(D::numberText(item, "multiple"));
    // Cut toward zero; no 0 is replaced here. The cut comes before an operand bounds a later
    // one, so a stepped "+,-" or "-,-" question still never asks for a negative answer.
    auto cut = [&](double v, std::size_t i) { return stepped ? std::trunc(v / at(steps, i)) * at(steps, i) : v; };
    auto entryValue = [&](std::size_t i) { return LevelXml::drawRange(entryAt(item, i)); };
    auto low = [&](std::size_t i) { return LevelXml::rangeLow(entryAt(item, i)); };

    double a = cut(entryValue(0), 0), b, c;
    if (s1 == "+" && s2 == "-") {
        b = cut(entryValue(1), 1);
        // The last operand is drawn only up to the sum of the first two: after 8 and 5 it can
        // reach 13, which makes the answer 0.
        c = cut(LevelXml::drawBetween(low(2), a + b), 2);
    } else if (s1 == "-" && s2 == "-") {
        // Each subtracted operand is limited to half of the first, so together they cannot exceed
        // it: from 9, both stay at or below 4.5.
        b = cut(LevelXml::drawBetween(low(1), a / 2), 1);
        c = cut(LevelXml::drawBetween(low(2), a / 2), 2);
    } else {
        b = cut(entryValue(1), 1);
        c = cut(entryValue(2), 2);
    }
    double* operands[] = {&a, &b, &c};
    // Fixed entries overwrite whatever was drawn above with their evaluated value, cut to the same
    // step. The upper limits used in the draws therefore hold for range entries only.
    for (std::size_t i = 0; i < 3; ++i)
        if (isFixed(entryAt(item, i))) *operands[i] = cut(EvaluateResult::eval(entryAt(item, i)), i);

    q.number = D::text(a) + "," + D::text(b) + "," + D::text(c);
    // The type text of the item is replaced by the two signs, which is where OptionsThreeOperands
    // reads them back.
    q.type = s1 + "," + s2;
    q.answer = D::text(a) + s1 + D::text(b) + s2 + D::text(c);
    // The expected value is evaluated from the very text stored as the answer, so operator
    // precedence is decided in one place.
    q.eval = D::text(EvaluateResult::eval(q.answer));
}

void SentenceGenerators::OptionsThreeOperands(pugi::xml_node, QuestionVO& q) {
    std::vector<double> operands = numbersOf(q.number);
    std::vector<std::string> signs = LevelXml::split(q.type);
    const std::string s1 = signs[0], s2 = signs.size() > 1 ? signs[1] : "";
    q.addBubble(q.eval);
    for (int i = 0; i < 3; ++i) {
        // Every attempt shifts the original operands afresh by -3 to 2, so these bubbles stay near
        // the question and do not drift as the pair walk does.
        bool added = D::addFree(q, [&](int) {
            double a = at(operands, 0) + (D::pick(6) - 3);
            double b = at(operands, 1) + (D::pick(6) - 3);
            double c = at(operands, 2) + (D::pick(6) - 3);
            // A divisor shifted to 0 is replaced by 1: a third operand of 2 with a pick of 1
            // becomes 2 - 2 = 0, then 1.
            if (s1 == "/" && b == 0) b = 1;
            if (s2 == "/" && c == 0) c = 1;
            // Operands are written without their sign, so a shifted -1 after a minus does not put
            // two signs next to each other in the expression.
            std::string expression = D::text(std::fabs(a)) + s1 + D::text(std::fabs(b)) + s2 + D::text(std::fabs(c));
            return D::text(EvaluateResult::roundHalfUp(std::fabs(EvaluateResult::eval(expression))));
        });
        if (!added) return;
    }
}

void SentenceGenerators::OptionsAdditionMultiples(pugi::xml_node item, QuestionVO& q) {
    pairWalkOptions(q, item, [](double a, double b) { return a + b; });
}

void SentenceGenerators::OptionsSubtractionMultiples(pugi::xml_node item, QuestionVO& q) {
    // The operands move independently, so the second can end up larger; the walk then shows the
    // size of the difference, 5 for 10 and 15.
    pairWalkOptions(q, item, [](double a, double b) { return a - b; });
}

void SentenceGenerators::OptionsMultiplicationMultiples(pugi::xml_node item, QuestionVO& q) {
    std::vector<double> operands = numbersOf(q.number);
    std::vector<double> steps = numbersOf(D::numberText(item, "multiple"));
    const double a = at(operands, 0), b = at(operands, 1), m1 = at(steps, 0), m2 = at(steps, 1);
    const double big = m1 > m2 ? m1 : m2;
    // This is the operand that owns the larger step, and adding it to the product equals raising
    // the other operand by one. With operands 30 and 4 and steps 10 and 2, big is 10 and own is
    // 30, so 120 can move to 150 or 90.
    const double own = m1 > m2 ? a : b;
    double v = a * b;
    q.addBubble(D::text(v));
    for (int i = 0; i < 3; ++i) {
        // k runs from -2 to 1. A k of 0 leaves v as it was, which is already a bubble, so the
        // first attempt fails and the retries move it on.
        double k = D::pick(4) - 2;
        if (D::half()) v = std::fabs(v + big * k);
        else v = std::fabs(D::half() ? v + own : v - own);
        bool added = D::addFree(q, [&](int attempt) {
            if (attempt > 0 && D::half()) {
                // k shifts by one before it is used, so repeated retries move v by varying
                // multiples of the larger step. Both v and the other choice of adding or
                // subtracting own carry on from the last value.
                k += D::half() ? 1 : -1;
                v = std::fabs(v + big * k);
            } else if (attempt > 0) {
                v = std::fabs(D::half() ? v + own : v - own);
            }
            return D::text(v);
        });
        if (!added) return;
    }
}

void SentenceGenerators::OptionsDivisionMultiples(pugi::xml_node, QuestionVO&) {}

}  // namespace zumora
