// How long building one level takes: a level of 15 generated questions, built as a replay
// or restart builds it (every item drawn anew, lists rebuilt). It runs on the one thread
// between two frames, so it must stay far below a millisecond.
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "model/LevelProxy.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string generatedItem(int id, const std::string& mode, const std::string& mechanic, const std::string& number,
                          const std::string& more = "") {
    return "<item><IID>" + std::to_string(id) + "</IID><data><question><text>Q</text><mode>" + mode +
           "</mode><mechanicType>" + mechanic + "</mechanicType>" + more + "<number>" + number +
           "</number></question></data></item>";
}

std::string fifteenQuestionLevel() {
    std::string items;
    int id = 1;
    auto add = [&](const std::string& mode, const std::string& mechanic, const std::string& number,
                   const std::string& more = "") { items += generatedItem(id++, mode, mechanic, number, more); };
    const std::string number = "<type><random>Number,Model</random></type>";
    add("Addition", "Mcq", "<random>10-50,1-9</random><type>NoRegrouping</type>", number);
    add("Addition", "Mcq", "<random>20-89,11-19</random><type>Regrouping</type>", number);
    add("Subtraction", "Mcq", "<random>50-99,10-49</random><type>Regrouping</type>", number);
    add("Multiplication", "Mcq", "<random>2-9,2-9</random>", number);
    add("Division", "Mcq", "<random>1-10,1-10</random>", number);
    add("Multiple", "Mcq", "<random>2-12</random>", "<text>Multiples of</text>");
    add("Factor", "Mcq", "<random>6-40</random>");
    add("Greater", "Mcq", "<random>20-80</random>");
    add("Lesser", "Mcq", "<random>20-80</random>");
    add("PlaceValueExpanded", "Mcq", "<random>1-9999</random>");
    add("Underlined", "Mcq", "<random>100-9999</random>", "<type>Equivalent</type>");
    add("FillTheBlank", "Mcq", "<random>100-999</random>", "<type>PlaceValueStandard</type>");
    add("ThreeOperands", "Mcq", "<random>1-9,1-9,1-9</random><sign>+,-</sign>");
    add("OddEven", "SkipCounting", "<random>1-20</random><bubbles>16</bubbles><position>random</position>",
        "<ordering>grid</ordering>");
    add("IntegerRounding", "Mcq", "<random>11-989</random><roundto>10,100</roundto>",
        "<type><random>Number,Chart</random></type>");
    return "<level><LID>1</LID><global-data><data><totalTrials>15</totalTrials><sequence>simple</sequence>"
           "</data></global-data><items type=\"array\">" + items + "</items></level>";
}

void BuildLevelOf15GeneratedQuestions(benchmark::State& state) {
    engine::core::Trace::setSink([](std::string_view, std::string_view) {});
    engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(42));
    zumora::LevelProxy level;
    level.levelConfig = zumora::LevelProxy::readLevelText(fifteenQuestionLevel());
    for (auto _ : state) {
        level.resetLevel();
        benchmark::DoNotOptimize(level.easyQuestionList.data());
    }
    state.counters["questions"] = static_cast<double>(level.easyQuestionList.size());
    engine::core::Trace::setSink({});
}

// Level files of the largest size allowed, each filled with one kind of item that makes a build
// work hard: a build must stay well under 50 ms, whether it finishes or is refused at the
// level's work limit.
std::string largestLevelOf(const std::string& item) {
    const std::string head = "<level><LID>2</LID><global-data><data><totalTrials>15</totalTrials></data></global-data>"
                             "<items type=\"array\">";
    const std::string tail = "</items></level>";
    std::string items;
    while (head.size() + items.size() + item.size() + tail.size() < zumora::LevelProxy::MAX_LEVEL_BYTES) items += item;
    return head + items + tail;
}

void BuildLargestLevel(benchmark::State& state) {
    const std::string kinds[] = {
        // the mix of a real level, repeated
        fifteenQuestionLevel().substr(fifteenQuestionLevel().find("<item>"),
                                      fifteenQuestionLevel().rfind("</items>") - fifteenQuestionLevel().find("<item>")),
        // primes of the largest range allowed
        generatedItem(1, "Prime", "Mcq", "<random>0-9999</random>"),
        // divisors of the largest numbers allowed
        generatedItem(1, "Factor", "Mcq", "<random>9000-9999</random>"),
        // every bubble redrawn up to the attempt cap
        generatedItem(1, "ascending", "Sorting", "<random>1-3</random><bubbles>32</bubbles>"),
        // the smallest item: the share of reading and making each record
        "<item><data><question><mode>Equivalent</mode></question></data></item>",
    };
    engine::core::Trace::setSink([](std::string_view, std::string_view) {});
    engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(42));
    zumora::LevelProxy level;
    level.levelConfig = zumora::LevelProxy::readLevelText(largestLevelOf(kinds[state.range(0)]));
    for (auto _ : state) {
        level.resetLevel();
        benchmark::DoNotOptimize(level.easyQuestionList.data());
    }
    state.counters["questions"] = static_cast<double>(level.easyQuestionList.size());
    engine::core::Trace::setSink({});
}

}  // namespace

BENCHMARK(BuildLevelOf15GeneratedQuestions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildLargestLevel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
