// Generated items come from downloaded level files: whatever their number, type and answer
// elements hold, every generator must end quickly, within its bubble and attempt caps.
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "maths/questions/ArithmeticGenerators.h"
#include "maths/questions/MultipleGenerators.h"
#include "maths/questions/PlaceValueGenerators.h"
#include "maths/questions/SentenceGenerators.h"
#include "maths/questions/QuestionDraw.h"
#include "maths/questions/QuestionVO.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Build = void (*)(pugi::xml_node, zumora::QuestionVO&);
using A = zumora::ArithmeticGenerators;
using M = zumora::MultipleGenerators;
using P = zumora::PlaceValueGenerators;
using S = zumora::SentenceGenerators;

// One case of the run: the mode and type put on the question, then the functions that fill it in.
// Two cases may share an ask with different options, as Multiplication does, so a pairing is a row
// of its own rather than derived from the mode.
struct Pair {
    const char* mode;
    const char* type;
    // Null when the case has no asking step, as for Prime and ascending; the loop then goes
    // straight to options.
    Build ask;
    Build options;
};

// All rows run on every input and in this order. They draw from one random sequence, so inserting
// or moving a row can change the draws of the rows after it, and an old input may then no longer
// reach the same path.
const Pair kPairs[] = {
    {"Multiple", "", M::QuestionMultiple, M::OptionsMultiple},
    {"Factor", "", M::QuestionFactor, M::OptionsMultiple},
    {"Prime", "", nullptr, M::OptionsMultiple},
    {"OddEven", "", M::QuestionOddEven, M::OptionsOddEven},
    {"Multiple", "", M::QuestionCountBy, M::OptionsOddEven},
    {"IntegerRounding", "", M::QuestionIntegerRounding, M::OptionsIntegerRounding},
    {"FillTheBlank", "Boxes", M::QuestionBoxes, M::OptionsBoxes},
    {"FillTheBlank", "MakeTen", M::QuestionMakeTen, M::OptionsMakeTen},
    {"Addition", "", A::QuestionAddition, A::OptionsAddition},
    {"Subtraction", "", A::QuestionSubtraction, A::OptionsSubtraction},
    {"Multiplication", "", A::QuestionMultiplication, A::OptionsMultiplication},
    {"Multiplication", "", A::QuestionMultiplication, A::OptionsMultiplicationSentence},
    {"Division", "", A::QuestionDivision, A::OptionsDivision},
    {"Compare", "", A::QuestionCompare, A::OptionsCompare},
    {"Greater", "", A::QuestionGreater, A::OptionsGreater},
    {"Lesser", "", A::QuestionLesser, A::OptionsLesser},
    {"ascending", "", nullptr, A::OptionsAscending},
    {"FillTheBlank", "AdditionSentence", S::QuestionAdditionSentence, S::OptionsAdditionSentence},
    {"FillTheBlank", "SubtractionSentence", S::QuestionSubtractionSentence, S::OptionsSubtractionSentence},
    {"ThreeOperands", "", S::QuestionThreeOperands, S::OptionsThreeOperands},
    {"Addition", "", A::QuestionAddition, S::OptionsAdditionMultiples},
    {"Subtraction", "", A::QuestionSubtraction, S::OptionsSubtractionMultiples},
    {"Multiplication", "", A::QuestionMultiplication, S::OptionsMultiplicationMultiples},
    {"Model", "", P::QuestionModel, P::OptionsModel},
    {"Chart", "", P::QuestionChart, P::OptionsChart},
    {"PlaceValue", "", P::QuestionPlaceValue, P::OptionsPlaceValue},
    {"Underlined", "PlaceValue", P::QuestionUnderlined, P::OptionsUnderline},
    {"Underlined", "Equivalent", P::QuestionUnderlined, P::OptionsUnderline},
    {"PlaceValueExpanded", "", P::QuestionPlaceValueExpandedMode, P::OptionsPVExpandedMode},
    {"FillTheBlank", "PlaceValueStandard", P::QuestionPlaceValueStandard, P::OptionsPlaceValueStandard},
    {"FillTheBlank", "PlaceValueExpanded", P::QuestionPlaceValueExpanded, P::OptionsPlaceValueExpanded},
    {"FillTheBlank", "PlaceValueMissingNumber", P::QuestionPlaceValueMissingNumber, P::OptionsPlaceValueMissingNumber},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static local is initialised once per process, so the sink that drops all trace text is set
    // on the first input and stays for the later ones.
    static const bool quiet = [] {
        engine::core::Trace::setSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // The input is the number element's children; the draws are seeded by its size.
    const std::string children(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    // The bytes go in unescaped, so an input can add markup of its own: "5</number><number>7"
    // yields two number elements. The answer and type elements are fixed, which gives generators
    // that read them something to draw from.
    const std::string xml = "<question><number>" + children + "</number><answer><random>2,3</random></answer>"
                            "<type><random>Number,Chart</random><mechanic>Sentence</mechanic></type></question>";
    // Input that breaks the markup ends here, before any generator runs. The text is read as a C
    // string, so a zero byte cuts it short, closing tags included, and it parses only if the input
    // closed the elements itself.
    if (!doc.load_string(xml.c_str())) return 0;
    // The seed depends on the length alone: a failing input replays with the same draws, and two
    // different inputs of 12 bytes both start from seed 12.
    engine::core::ScopedRandom random(std::make_shared<engine::core::SeededRandom>(size));
    // The pairs together stand for one level: its build has the work limit a level has.
    zumora::QuestionDraw::LevelWork work;
    for (const Pair& pair : kPairs) {
        // A fresh question for each row keeps one generator's results out of the next. The XML
        // document is shared, though: the node is a handle into it, not a copy.
        zumora::QuestionVO q;
        q.qmode = pair.mode;
        q.type = pair.type;
        pugi::xml_node question = doc.child("question");
        // The order matters: options gets the same question object after ask has filled it, so it
        // can build on what was asked.
        if (pair.ask) pair.ask(question, q);
        pair.options(question, q);
    }
    return 0;
}
