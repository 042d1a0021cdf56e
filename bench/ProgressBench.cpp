/*
 * Times the progress file in two ways: as a pure round trip from text to document and back, and as
 * a single score change through the proxy with its save. Both start from the same generated text.
 * The second needs a data folder, the current grade and user, and a loaded file before its loop
 * starts, and it clears this shared state afterwards.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/mvc/Facade.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"

namespace {
namespace fs = std::filesystem;
using zumora::ProgressDocument;

// A progress file of shipped size: 20 domains of 10 levels, about 60 KB.
std::string bigProgressText() {
    std::string s = "<progress><FW><globalCoins>0</globalCoins><grade>Grade - 1</grade><domains>";
    for (int d = 1; d <= 20; ++d) {
        s += "<domain><name>Domain " + std::to_string(d) + "</name><disp>D" + std::to_string(d) +
             "</disp><currentStars>0</currentStars><totalStars>0</totalStars><status>locked</status>"
             "<totalCoins>0</totalCoins><totalPops>0</totalPops><goldcoinCount>0</goldcoinCount>"
             "<inRowPops>0</inRowPops><levels>";
        for (int l = 1; l <= 10; ++l) {
            // Domain 12 and level 5 give "12.5", hence the "Level 12.5" that the setter benchmark
            // changes.
            std::string n = std::to_string(d) + "." + std::to_string(l);
            s += "<level><levelName>Level " + n + "</levelName><disp>" + n + "</disp><levelXml>" + n +
                 "</levelXml><lid>14000000000000</lid><quesTime>10</quesTime><levelQues>10</levelQues>"
                 "<status>locked</status><stars>0</stars><coins>0</coins><score>0</score></level>";
        }
        s += "</levels></domain>";
    }
    return s + "</domains></FW></progress>";
}

// Reading a player's file and writing its text form back, without the disk.
void BM_ProgressParseAndText(benchmark::State& state) {
    const std::string text = bigProgressText();
    for (auto _ : state) {
        // A new document per iteration, so each parse starts from an empty one.
        ProgressDocument held;
        ProgressDocument::parse(held.document(), text, nullptr);
        benchmark::DoNotOptimize(held.text().size());
    }
    // Counts the input text once per iteration, although the text is also written out again.
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_ProgressParseAndText);

// One setter of a level end: change the level, write the whole file atomically (with its
// flush to disk), rebuild the domain list and announce it.
void BM_LevelEndSetterSave(benchmark::State& state) {
    fs::path data = fs::temp_directory_path() / ("zumora-bench-progress-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::core::AppFolders::setData(data);
    // Grade and user have to agree with the "User1/Grade - 1" path and with the arguments of
    // readXMLFile below.
    zumora::AppConstants::curGrade = "Grade - 1";
    zumora::AppConstants::curUser = 1;
    engine::core::writeFileAtomic(data / "User1/Grade - 1/progress.xml", bigProgressText());
    auto proxy = std::make_shared<zumora::ProgressProxy>();
    zumora::ProgressProxy::readXMLFile("User1/Grade - 1/progress.xml", ProgressDocument::Kind::PlayerCopy, 1,
                                       "Grade - 1");
    double score = 0;
    for (auto _ : state) {
        // Runs 0.01, 0.02 and so on, and returns to 0 once it has passed 0.9, so two calls in a
        // row never pass the same score.
        score = score > 0.9 ? 0 : score + 0.01;
        proxy->setScore("Domain 12", "Level 12.5", score);
    }
    // progressConfig is static and would otherwise outlast this benchmark.
    zumora::ProgressProxy::progressConfig.clear();
    engine::core::AppFolders::reset();
    fs::remove_all(data);
}
BENCHMARK(BM_LevelEndSetterSave)->Unit(benchmark::kMicrosecond);

}  // namespace
