// How long the generators take to build one question of each family; a level of fifteen
// generated questions is built when a level starts, between two frames.
#include "maths/EvaluateResult.h"
#include "maths/questions/ArithmeticGenerators.h"
#include "maths/questions/MultipleGenerators.h"
#include "maths/questions/PlaceValueGenerators.h"
#include "maths/questions/SentenceGenerators.h"
#include "maths/questions/QuestionVO.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

using Build = void (*)(pugi::xml_node, zumora::QuestionVO&);

// One row of the table: the mode name stored in the question, the XML placed inside its question
// element, and the two generator functions. Both functions get the same node and the same
// QuestionVO, first ask, then options.
struct Generated {
    const char* mode;
    const char* question;
    Build ask;
    Build options;
};

// The rows differ in mode, number ranges and generator pair. A new row also changes the count of
// questions built per iteration, since the loops run over std::size(kItems).
const Generated kItems[] = {
    {"Addition", "<type><random>Number,Chart</random></type><number><random>10-99,1-9</random><type>Regrouping</type></number>",
     zumora::ArithmeticGenerators::QuestionAddition, zumora::ArithmeticGenerators::OptionsAddition},
    {"Multiple", "<number><random>2-12</random></number>", zumora::MultipleGenerators::QuestionMultiple,
     zumora::MultipleGenerators::OptionsMultiple},
    {"Lesser", "<number><random>10-999</random></number>", zumora::ArithmeticGenerators::QuestionLesser,
     zumora::ArithmeticGenerators::OptionsLesser},
    {"PlaceValueExpanded", "<number><random>1000-9999</random></number>",
     zumora::PlaceValueGenerators::QuestionPlaceValueExpandedMode, zumora::PlaceValueGenerators::OptionsPVExpandedMode},
    {"ThreeOperands", "<number><random>10-50,10-100,5-20</random><sign>+,-</sign></number>",
     zumora::SentenceGenerators::QuestionThreeOperands, zumora::SentenceGenerators::OptionsThreeOperands},
};

// Fifteen questions, three of each family, judged bubble by bubble as the view does.
void BM_BuildFifteenGeneratedQuestions(benchmark::State& state) {
    // Parsed once, ahead of the timed loop, so the XML parser is not part of the figure. docs[i]
    // belongs to kItems[i], and it has to outlive the node handles taken from it.
    std::vector<pugi::xml_document> docs(std::size(kItems));
    for (std::size_t i = 0; i < std::size(kItems); ++i)
        docs[i].load_string((std::string("<question>") + kItems[i].question + "</question>").c_str());
    // One iteration builds 3 x 5 = 15 questions, so the reported time is for all of them together.
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < std::size(kItems); ++i) {
                // A new object each time, so no bubbles from the previous question are carried
                // over.
                zumora::QuestionVO q;
                q.qmode = kItems[i].mode;
                pugi::xml_node question = docs[i].child("question");
                kItems[i].ask(question, q);
                kItems[i].options(question, q);
                for (const auto& b : q.bubbles) benchmark::DoNotOptimize(zumora::EvaluateResult::checkQuestion(q, b->value()));
            }
    }
}
BENCHMARK(BM_BuildFifteenGeneratedQuestions);

// One iteration evaluates all five texts, so the time shown is the sum of five calls.
void BM_EvaluateNotation(benchmark::State& state) {
    for (auto _ : state)
        for (const char* text : {"?2,2,3?+?1,1,3?", "15+25/5", "5x2-3", "0.3-0.1", "40+40+20"})
            benchmark::DoNotOptimize(zumora::EvaluateResult::eval(text));
}
BENCHMARK(BM_EvaluateNotation);

}  // namespace
