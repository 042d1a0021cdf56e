#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zumora {

class QuestionVO;

// The game's number notation (whole numbers, decimals, fractions "3/4", mixed numbers
// "?2,1,5?", per cents, dot counts, short sums, products and quotients) read as numbers,
// and the judge of every tapped or popped bubble. The reading follows fixed steps rather
// than general arithmetic: content was written against them ("8-2+3" is 9, "0.3-0.1" is
// exactly 0.2). Nothing here throws; a text outside the notation is NaN, which no rule accepts.
class EvaluateResult {
public:
    // The operator kinds of the notation, in the order the scan counts them.
    static inline constexpr std::string_view OPERATORS = "/x+-%";

    // The value of a notation text; NaN when it is not a number in the notation.
    static double eval(std::string_view text);
    // The value of a text split at its main operator (none: a plain number or a dot count).
    static double eval_helper(std::string_view text, std::optional<char> op);
    // Whether the bubble value selected is a right answer under the question's mode.
    static bool checkQuestion(const QuestionVO& question, const std::string& selected);
    // The common-multiple and common-factor tests: answer reads "x and y".
    static bool evalMul(const std::string& selected, const std::string& answer);
    static bool evalFact(const std::string& selected, const std::string& answer);
    // round(number x 10^places) / 10^places, halves up.
    static double setPrecision(double number, int places);
    // Halves up to a whole number (2.5 -> 3, -2.5 -> -2), as every answer rule rounds.
    static double roundHalfUp(double value);
    // The character of `number` standing `place` places from the right; "" outside the text.
    static std::string digitAtPlace(const std::string& number, double place);
};

}  // namespace zumora
