/*
 * Evaluates a bracketed arithmetic text in one pass from left to right, computing values as it
 * goes and building no tree. evaluate checks the length first, then a fresh Descent shares its
 * position, nesting depth and failure flag among the rule methods. Once that flag is set the loops
 * stop, and run gives NaN whatever had been computed so far.
 */
#include "maths/ArithmeticParser.h"

#include "maths/LevelXml.h"

#include <cmath>
#include <limits>

namespace zumora {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Recursive descent over expr := term (("+"|"-") term)*, term := unary (("*"|"/") unary)*,
// unary := ("+"|"-") unary | power, power := primary ("^" unary)?, primary := number | "(" expr ")".
// A failure anywhere marks the whole text as not a number.
class Descent {
public:
    explicit Descent(std::string_view text) : text(text) {}

    double run() {
        double value = expression();
        skipBlanks();
        // Leftover characters fail the whole text, so "2 3" gives NaN and not 2.
        if (failed || at != text.size()) return kNaN;
        return value;
    }

private:
    std::string_view text;
    std::size_t at = 0;
    int depth = 0;
    bool failed = false;

    void skipBlanks() {
        while (at < text.size() && text[at] == ' ') ++at;
    }
    bool take(char c) {
        skipBlanks();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    double fail() {
        failed = true;
        return kNaN;
    }
    // Every rule that can recurse goes through here, so nesting is bounded.
    bool enter() {
        // expression and unary both count, so a bracket pair costs two levels: 15 nested pairs
        // reach 32 and pass, 16 fail.
        if (++depth > ArithmeticParser::MAX_DEPTH) failed = true;
        return !failed;
    }

    double expression() {
        if (!enter()) return kNaN;
        double value = term();
        while (!failed) {
            if (take('+')) value += term();
            else if (take('-')) value -= term();
            else break;
        }
        --depth;
        return value;
    }
    double term() {
        double value = unary();
        while (!failed) {
            if (take('*')) value *= unary();
            else if (take('/')) value /= unary();
            else break;
        }
        return value;
    }
    double unary() {
        if (!enter()) return kNaN;
        double value;
        if (take('-')) value = -unary();
        else if (take('+')) value = unary();
        else value = power();
        --depth;
        return value;
    }
    double power() {
        double base = primary();
        // The exponent is read by unary, so 2^-1 is 0.5 and 2^3^2 is 2^9 = 512. A leading minus
        // applies after the power: -2^2 is -4.
        if (!failed && take('^')) return std::pow(base, unary());
        return base;
    }
    double primary() {
        if (failed) return kNaN;
        if (take('(')) {
            double value = expression();
            if (!take(')')) return fail();
            return value;
        }
        skipBlanks();
        std::size_t start = at;
        while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
        // toNumber reads an empty piece as 0, so without this test "2+" would give 2.
        if (start == at) return fail();
        double value = LevelXml::toNumber(text.substr(start, at - start));
        // The scan takes any mix of digits and points; toNumber then refuses one like "1.2.3".
        if (std::isnan(value)) return fail();
        return value;
    }
};

}  // namespace

double ArithmeticParser::evaluate(std::string_view text) {
    if (text.size() > MAX_LENGTH) return kNaN;
    return Descent(text).run();
}

}  // namespace zumora
