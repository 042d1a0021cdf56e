// Notation texts come from downloaded level files and hosts: whatever they hold, reading
// them and judging a bubble against them must end quickly with a number or NaN.
#include "maths/EvaluateResult.h"
#include "maths/questions/QuestionVO.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)zumora::EvaluateResult::eval(text);

    // The same text as every field a rule reads, judged under every mode.
    static const char* const kModes[] = {"Multiple", "Factor", "Greater", "Lesser", "Equivalent", "Round", "Model",
                                         "IntegerRounding", "Addition", "Subtraction", "Multiplication", "Division",
                                         "Chart", "Compare", "ThreeOperands", "Underlined", "PlaceValue",
                                         "FillTheBlank", "Common Multiple", "Common Factor", "Square", "Cube", "Prime",
                                         "OddEven"};
    const std::size_t half = size / 2;
    zumora::QuestionVO q;
    q.answer = text.substr(0, half);
    q.number = text.substr(half);
    q.eval = text;
    q.qtext = text;
    for (const char* mode : kModes) {
        q.qmode = mode;
        (void)zumora::EvaluateResult::checkQuestion(q, text.substr(half / 2));
    }
    return 0;
}
