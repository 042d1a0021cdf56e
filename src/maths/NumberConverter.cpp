/*
 * Turns plain decimals and single-slash fractions into doubles and rounds doubles to a fixed
 * number of decimals, leaving the parsing to LevelXml and the rounding rule to EvaluateResult.
 */
#include "maths/NumberConverter.h"

#include "maths/EvaluateResult.h"
#include "maths/LevelXml.h"

namespace zumora {

double NumberConverter::stringToDec(std::string_view text) {
    std::vector<std::string> parts = LevelXml::split(text, '/');
    if (parts.size() == 1) return LevelXml::toNumber(parts[0]);
    // "3/4" splits into "3" and "4" and gives 0.75.
    if (parts.size() == 2) return LevelXml::toNumber(parts[0]) / LevelXml::toNumber(parts[1]);
    return 0;
}

double NumberConverter::roundOne(double value) { return EvaluateResult::setPrecision(value, 1); }
double NumberConverter::roundTwo(double value) { return EvaluateResult::setPrecision(value, 2); }
double NumberConverter::roundFour(double value) { return EvaluateResult::setPrecision(value, 4); }

}  // namespace zumora
