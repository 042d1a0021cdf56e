#pragma once
#include <string_view>

namespace zumora {

// The one parser that parenthesised notation texts from level files reach. Level text comes
// from downloads and hosts, so it must never be able to do more than arithmetic: digits,
// ".", + - * / ^, parentheses and spaces, with ordinary precedence. Anything else, a text
// longer than MAX_LENGTH or nested deeper than MAX_DEPTH gives NaN.
class ArithmeticParser {
public:
    static inline constexpr std::size_t MAX_LENGTH = 256;
    static inline constexpr int MAX_DEPTH = 32;

    // The arithmetic value of the whole text, or NaN when it is not an arithmetic expression.
    static double evaluate(std::string_view text);
};

}  // namespace zumora
