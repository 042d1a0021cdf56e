/*
 * Turns notation texts into numbers and judges a selected text against a question. eval first
 * rewrites the text, then gives anything with a bracket to ArithmeticParser; otherwise it picks
 * one main operator, and eval_helper splits there and may call eval again on the pieces.
 * checkQuestion picks its rule by the question's mode, reading values through eval or comparing
 * plain text. An unreadable value travels as NaN, which fails the equality and less-or-greater
 * tests it meets.
 */
#include "maths/EvaluateResult.h"

#include "maths/ArithmeticParser.h"
#include "maths/LevelXml.h"
#include "maths/NumberText.h"
#include "maths/questions/NumberFacts.h"
#include "maths/questions/QuestionVO.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zumora {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// No level text comes near this; longer texts are refused before any step runs.
constexpr std::size_t kMaxText = 1024;

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// "?w,n,d?" written as the improper fraction "(w x d + n)/d".
void convertMixed(std::string& text, const std::string& piece) {
    std::vector<std::string> parts = LevelXml::split(piece, ',');
    auto part = [&](std::size_t i) { return i < parts.size() ? LevelXml::toNumber(parts[i]) : kNaN; };
    double whole = part(0), numerator = part(1), denominator = part(2);
    // "2,1,5" gives 2 x 5 + 1 = 11, so "?2,1,5?" becomes "11/5".
    std::string fraction = NumberText::shortest(whole * denominator + numerator) + "/" + NumberText::shortest(denominator);
    // Every copy is replaced at once. When both mixed numbers of a text are the same, the second
    // call finds nothing left to change.
    replaceAll(text, "?" + piece + "?", fraction);
}

// Two operators, no brackets, a product or quotient first: "5x2-3" reads as "(5x2)-3".
void bracketLeadingTerm(std::string& text, char op) {
    std::size_t at = text.find(op);
    if (at == std::string::npos) return;
    std::string before = text.substr(0, at), rest = text.substr(at + 1);
    // Only the text after the operator is searched for a joint, so "3+4/2" stays without brackets
    // and is left to the operator choice in eval.
    for (char joint : {'+', '-'}) {
        std::size_t j = rest.find(joint);
        if (j == std::string::npos) continue;
        text = "(" + before + op + rest.substr(0, j) + ")" + joint + rest.substr(j + 1);
        return;
    }
}

struct Fraction {
    bool is = false;
    double top = 0, bottom = 0;
};

Fraction fractionOf(std::string_view piece) {
    Fraction f;
    if (!contains(piece, '/')) return f;
    // The slash found above guarantees at least two parts, so parts[0] and parts[1] exist.
    std::vector<std::string> parts = LevelXml::split(piece, '/');
    f.is = true;
    f.top = LevelXml::toNumber(parts[0]);
    f.bottom = LevelXml::toNumber(parts[1]);
    return f;
}

std::string_view pieceAt(const std::vector<std::string>& pieces, std::size_t i) {
    return i < pieces.size() ? std::string_view(pieces[i]) : std::string_view();
}

// A text outside the notation reads as NaN; an absent piece reads like the empty text.
double valueOf(const std::vector<std::string>& pieces, std::size_t i) { return EvaluateResult::eval(pieceAt(pieces, i)); }

bool isWholeNumber(double v) { return std::isfinite(v) && v == std::floor(v); }

}  // namespace

double EvaluateResult::roundHalfUp(double value) { return std::floor(value + 0.5); }

std::string EvaluateResult::digitAtPlace(const std::string& number, double place) {
    if (!std::isfinite(place)) return "";
    // For "4725" and place 2 the index is 4 - 1 - 2 = 1, the "7". The bounds are tested while the
    // index is still a double, because converting a negative or too large double to size_t is
    // undefined. A decimal point in the text takes up a place like any other character.
    double index = std::trunc(static_cast<double>(number.size()) - 1 - place);
    if (index < 0 || index >= static_cast<double>(number.size())) return "";
    return std::string(1, number[static_cast<std::size_t>(index)]);
}

double EvaluateResult::setPrecision(double number, int places) {
    double scale = std::pow(10.0, places);
    return roundHalfUp(number * scale) / scale;
}

double EvaluateResult::eval(std::string_view input) {
    if (input.size() > kMaxText) return kNaN;
    std::string text(input);
    // Semicolons and commas mean the same, so "?2;1;5?" reads like "?2,1,5?".
    std::replace(text.begin(), text.end(), ';', ',');

    if (contains(text, '?')) {
        // The first mixed number, and the second when there are two; a third stays as written.
        const std::vector<std::string> pieces = LevelXml::split(text, '?');
        // Even a single "?" splits into two pieces, so pieces[1] exists. Two mixed numbers, as in
        // "?1,1,2?+?2,1,5?", give five pieces with the numbers at 1 and 3.
        convertMixed(text, pieces[1]);
        if (pieces.size() >= 5) convertMixed(text, pieces[3]);
    }

    struct Seen {
        char kind;
        std::size_t last;
    };
    // One entry for each operator kind present, with its last position, while count includes
    // repeats: "8-2-3" gives one entry and a count of 2.
    std::vector<Seen> seen;
    std::size_t count = 0;
    for (char kind : OPERATORS) {
        const auto n = static_cast<std::size_t>(std::count(text.begin(), text.end(), kind));
        if (n == 0) continue;
        count += n;
        seen.push_back({kind, text.rfind(kind)});
    }

    // The positions in seen date from before this step. They stay usable because bracketing
    // changes the text only by adding a "(", and such a text returns below before seen is read.
    if (count == 2 && !contains(text, '(')) {
        if (contains(text, 'x')) bracketLeadingTerm(text, 'x');
        bracketLeadingTerm(text, '/');
    }
    if (contains(text, '(')) {
        std::size_t times = text.find('x');
        // ArithmeticParser knows "*" but not "x", so the sign is changed first: "5x2-3" has become
        // "(5x2)-3" and is evaluated as "(5*2)-3" = 7.
        if (times != std::string::npos) text[times] = '*';
        return ArithmeticParser::evaluate(text);
    }

    std::optional<char> main;
    if (!seen.empty()) {
        std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.last < b.last; });
        // With several kinds, the one whose last position is second from the end is the main
        // operator. In "1/2+3/4" the last "/" is at 5 and the "+" at 3, so the text splits at "+"
        // into two whole fractions.
        main = seen.size() >= 2 ? seen[seen.size() - 2].kind : seen.front().kind;
    }
    // Splitting "8-2+3" at "-" would subtract all of "2+3" and give 3. With a "+" after the last
    // "-", the split moves to the "+": "8-2" and "3" give 6 + 3 = 9.
    if (main == '-') {
        std::size_t plus = text.rfind('+');
        if (plus != std::string::npos && plus > text.rfind('-')) main = '+';
    }
    return eval_helper(text, main);
}

double EvaluateResult::eval_helper(std::string_view text, std::optional<char> op) {
    if (!op) {
        // Without an operator, a leading point marks a dot pattern: "..." is 3. A decimal
        // therefore needs its leading zero, since ".5" counts as one dot.
        if (!text.empty() && text.front() == '.') return static_cast<double>(std::count(text.begin(), text.end(), '.'));
        return LevelXml::toNumber(text);
    }
    std::vector<std::string> pieces = LevelXml::split(text, *op);
    const std::string_view left = pieceAt(pieces, 0), right = pieceAt(pieces, 1);
    const Fraction l = fractionOf(left), r = fractionOf(right);
    switch (*op) {
    case '/':
        return valueOf(pieces, 0) / valueOf(pieces, 1);
    case 'x':
        // Fractions are combined over one denominator and divided once at the end: "1/2x3/4" is 3
        // / 8.
        if (l.is && r.is) return (l.top * r.top) / (l.bottom * r.bottom);
        if (l.is) return (l.top * LevelXml::toNumber(right)) / l.bottom;
        if (r.is) return (r.top * LevelXml::toNumber(left)) / r.bottom;
        return valueOf(pieces, 0) * valueOf(pieces, 1);
    case '+': {
        double sum;
        // Cross-multiplied, "1/2+1/4" is (1 x 4 + 2 x 1) / (2 x 4) = 6 / 8 = 0.75.
        if (l.is && r.is) sum = (l.top * r.bottom + l.bottom * r.top) / (l.bottom * r.bottom);
        else if (l.is) sum = (l.bottom * LevelXml::toNumber(right) + l.top) / l.bottom;
        else if (r.is) sum = (r.bottom * LevelXml::toNumber(left) + r.top) / r.bottom;
        else sum = valueOf(pieces, 0) + valueOf(pieces, 1);
        if (pieces.size() > 2 && !pieces[2].empty()) sum += valueOf(pieces, 2);
        return sum;
    }
    case '-':
        if (l.is && r.is) return (l.top * r.bottom - l.bottom * r.top) / (l.bottom * r.bottom);
        if (l.is) return (l.top - l.bottom * LevelXml::toNumber(right)) / l.bottom;
        if (r.is) return (r.bottom * LevelXml::toNumber(left) - r.top) / r.bottom;
        if (pieces.size() >= 3) return valueOf(pieces, 0) - valueOf(pieces, 1) - valueOf(pieces, 2);
        // Scaled so that differences of decimals with up to three places come out exact.
        return (valueOf(pieces, 0) * 1000 - valueOf(pieces, 1) * 1000) / 1000;
    case '%':
        // Only the part before the sign is read: "15%" is 0.15.
        return LevelXml::toNumber(left) / 100;
    default:
        return kNaN;
    }
}

namespace {

// The two numbers of a "x and y" answer (words 1 and 3); false when the answer has no space.
bool commonPair(const std::string& answer, double& x, double& y) {
    if (!contains(answer, ' ')) return false;
    std::vector<std::string> words = LevelXml::split(answer, ' ');
    x = LevelXml::toNumber(words[0]);
    y = words.size() > 2 ? LevelXml::toNumber(words[2]) : kNaN;
    return true;
}

}  // namespace

bool EvaluateResult::evalMul(const std::string& selected, const std::string& answer) {
    double x, y;
    if (!commonPair(answer, x, y)) return false;
    const double s = LevelXml::toNumber(selected);
    // For the answer "6 and 4", 12 passes because both remainders are 0. A zero or unreadable
    // number makes fmod NaN, which is not equal to 0, so the result is false.
    return std::fmod(s, x) == 0 && std::fmod(s, y) == 0;
}

bool EvaluateResult::evalFact(const std::string& selected, const std::string& answer) {
    double x, y;
    if (!commonPair(answer, x, y)) return false;
    const double s = LevelXml::toNumber(selected);
    // The division runs the other way from evalMul: selected must divide both numbers, as 2 does
    // for "6 and 4".
    return std::fmod(x, s) == 0 && std::fmod(y, s) == 0;
}

bool EvaluateResult::checkQuestion(const QuestionVO& question, const std::string& selected) {
    const std::string& mode = question.qmode;
    auto v = [](std::string_view t) { return eval(t); };
    const double sel = v(selected);

    if (mode == "Multiple") return std::fmod(sel, v(question.answer)) == 0;
    if (mode == "Factor") return std::fmod(v(question.answer), sel) == 0;
    if (mode == "Greater") return sel > v(question.answer);
    if (mode == "Lesser") return sel < v(question.answer);
    // The tolerance lets a rounded decimal stand for a fraction: "0.3333" is accepted for "1/3".
    if (mode == "Equivalent") return std::fabs(v(question.answer) - sel) < 0.0005;
    if (mode == "Round" || mode == "Model" || mode == "Image")
        return roundHalfUp(sel) == roundHalfUp(v(question.answer));
    if (mode == "IntegerRounding") {
        double unit = v(question.number);
        // The answer is rounded to the nearest multiple of the unit: 47 with unit 10 gives
        // roundHalfUp(4.7) x 10 = 50.
        return std::fabs(sel - roundHalfUp(v(question.answer) / unit) * unit) < 0.0001;
    }
    if (mode == "Addition" || mode == "Subtraction" || mode == "Multiplication" || mode == "Division") {
        // split returns at least one entry even for an empty text, so operands[0] exists.
        std::vector<std::string> operands = LevelXml::split(question.number, ',');
        // A question with one operand has no second one to combine: nothing is right.
        double p = v(operands[0]), q = operands.size() > 1 ? v(operands[1]) : kNaN;
        double expected = mode == "Addition"      ? p + q
                          : mode == "Subtraction" ? p - q
                          : mode == "Multiplication" ? p * q
                                                     : p / q;
        return std::fabs(sel - expected) < 0.001;
    }
    if (mode == "Chart") return roundHalfUp(sel) == roundHalfUp(v(question.eval));
    // Compared as text and not by value, so "3.0" is not accepted where "3" is expected.
    if (mode == "Compare" || mode == "PlaceValueExpanded" || mode == "FillTheBlank") return selected == question.eval;
    if (mode == "ThreeOperands") return sel == v(question.eval);
    if (mode == "Underlined") return question.type == "PlaceValue" ? selected == question.eval : sel == v(question.eval);
    if (mode == "PlaceValue") {
        std::string digit = digitAtPlace(question.number, v(question.answer));
        // digitAtPlace gives "" for a place outside the number; without the first test an empty
        // selection would match it.
        return !digit.empty() && selected == digit;
    }
    if (mode == "Common Multiple") return evalMul(selected, question.answer);
    if (mode == "Common Factor") return evalFact(selected, question.answer);
    if (mode == "Square") {
        double a = v(question.answer);
        return sel == a * a;
    }
    if (mode == "Cube") {
        double a = v(question.answer);
        return sel == a * a * a;
    }
    if (mode == "Prime") return NumberFacts::isPrime(sel);
    if (mode == "OddEven") {
        // Only whole numbers are odd or even: a word or a "NaN" bubble is neither.
        if (!isWholeNumber(sel)) return false;
        if (question.qtext.find("EVEN") != std::string::npos) return std::fmod(sel, 2) == 0;
        // Tested against 0 and not 1, because fmod keeps the sign: for -3 the remainder is -1. The
        // words are matched in capitals, and a text that holds both is judged as EVEN.
        if (question.qtext.find("ODD") != std::string::npos) return std::fmod(sel, 2) != 0;
        return false;
    }
    // Under a mode not listed above, no selection is right.
    return false;
}

}  // namespace zumora
