#pragma once
#include <string_view>

namespace zumora {
class QuestionVO;
}

namespace zumora::FWHelper {

// The x position of a value on the question's number line: H(50) + r x H(900), with
// r = (v - left) / (right - left). Not stretched by the aspect class. A line whose ends are
// equal, or a value or end that does not read as a number, gives the left end (logged).
double getPixelOf(std::string_view value, const QuestionVO& question);

// False when the text has "." or "/", true otherwise (digits are not examined).
bool isInteger(std::string_view text);

}  // namespace zumora::FWHelper
