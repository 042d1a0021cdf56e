// The report card of a child who played a lot: 1,000 stored plays over the 40 levels of a grade.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/store/LocalStore.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"
#include "model/ReportData.h"
#include "screens/reportcard/ActivityTab.h"
#include "screens/reportcard/ReportCardView.h"
#include "screens/reportcard/SummaryTab.h"
#include "screens/reportcard/TopicsTab.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using zumora::ReportData;

// The 1,000 plays spread evenly over 4 x 10 = 40 levels, so each level gets 25 of them.
constexpr int DOMAINS = 4, LEVELS = 10, PLAYS = 1000;

// Domain and level names here must match the "macro" and "micro" texts the plays are stored with,
// such as "Domain 2" and "Level 2.8"; change both together.
std::string progressText() {
    std::string s = "<progress><FW><globalCoins>0</globalCoins><grade>Grade - 1</grade><domains>";
    for (int d = 1; d <= DOMAINS; ++d) {
        s += "<domain><name>Domain " + std::to_string(d) + "</name><disp>D" + std::to_string(d) +
             "</disp><status>unlocked</status><levels>";
        for (int l = 1; l <= LEVELS; ++l) {
            std::string n = std::to_string(d) + "." + std::to_string(l);
            s += "<level><levelName>Level " + n + "</levelName><levelXml>" + n +
                 "</levelXml><status>unlocked</status><stars>0</stars><coins>0</coins><score>0</score></level>";
        }
        s += "</levels></domain>";
    }
    return s + "</domains></FW></progress>";
}

// App storage with player 1 in grade 1, the grade's progress and the plays; the proxy holds them.
struct Played {
    // The process id in the name keeps two runs at the same time out of each other's files.
    fs::path data = fs::temp_directory_path() / ("zumora-bench-report-" + std::to_string(::getpid()));
    std::shared_ptr<zumora::ProgressProxy> proxy = std::make_shared<zumora::ProgressProxy>();

    Played() {
        // The benchmark library may call a benchmark function several times while it settles the
        // iteration count, so each Played starts from an empty folder.
        fs::remove_all(data);
        // This comes before the first store or file access below, so that the data lands in the
        // temporary folder.
        engine::core::AppFolders::setData(data);
        zumora::AppConstants::curGrade = "Grade - 1";
        zumora::AppConstants::curUser = 1;
        zumora::LocalStorage::addObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1", {{"name", "Ann"}, {"grade", "1"}});
        engine::core::writeFileAtomic(data / "User1/Grade - 1/progress.xml", progressText());
        zumora::ProgressProxy::readXMLFile("User1/Grade - 1/progress.xml", zumora::ProgressDocument::Kind::PlayerCopy, 1,
                                           "Grade - 1");
        proxy->parseProgressConfig(false);
        json plays = json::array();
        for (int i = 0; i < PLAYS; ++i) {
            // Plays walk through the levels in turn: i = 57 gives level 17, which is "Domain 2"
            // and "Level 2.8", with 3 correct, 6 incorrect and day 2. The day moves on after every
            // 40 plays and ends at 25. As 10 and 4 both divide 40, a level has the same score and
            // stars in all its plays (0.7 and 1 here), while its correct count varies.
            int level = i % (DOMAINS * LEVELS);
            plays.push_back({{"macro", "Domain " + std::to_string(level / LEVELS + 1)},
                             {"micro", "Level " + std::to_string(level / LEVELS + 1) + "." + std::to_string(level % LEVELS + 1)},
                             {"correct", i % 9}, {"incorrect", 9 - i % 9}, {"questions", 9}, {"totaltime", 30 + i % 50},
                             {"date", std::to_string(1 + i / 40 % 28) + "-7-2026"}, {"coins", 10},
                             {"score", (i % 10) / 10.0}, {"stars", i % 4}});
        }
        // The key is for the same pair (1, 1) that the benchmarks pass to playRecords.
        zumora::LocalStorage::addObject(zumora::LocalStorage::REPORT_DATA, ReportData::storeKey(1, 1), plays);
    }
    // The progress configuration is static and outlives this object, so it is cleared by hand. The
    // stores are closed before their folder is reset and deleted.
    ~Played() {
        zumora::ProgressProxy::progressConfig.clear();
        engine::store::LocalStore::closeAll();
        engine::core::AppFolders::reset();
        fs::remove_all(data);
    }
};

// Reading the plays and summing them up: what every card does before it draws anything.
void BM_ReportFigures(benchmark::State& state) {
    // The set-up stays outside the loop and is not timed.
    Played played;
    for (auto _ : state) {
        auto records = ReportData::playRecords(1, 1);
        auto aggregate = ReportData::populateDataArray(records);
        // Handing the results to DoNotOptimize keeps the compiler from dropping the work that made
        // them.
        benchmark::DoNotOptimize(ReportData::chartColumns(aggregate, *played.proxy).size());
        benchmark::DoNotOptimize(ReportData::totals(records, aggregate, *played.proxy).questions);
    }
}
BENCHMARK(BM_ReportFigures)->Unit(benchmark::kMillisecond);

// The whole card as it opens (header, plays, sums and the Summary page), and each page alone.
void BM_ReportCardOpens(benchmark::State& state) {
    Played played;
    for (auto _ : state) {
        auto card = zumora::ReportCardView::create(played.proxy);
        benchmark::DoNotOptimize(card.get());
        // Disposing is inside the loop, so its cost counts in the measured time.
        card->dispose();
    }
}
BENCHMARK(BM_ReportCardOpens)->Unit(benchmark::kMillisecond);

template <typename Tab>
void BM_ReportPage(benchmark::State& state) {
    Played played;
    // Records and sums are made once before the loop, so the time covers only creating and
    // disposing the page.
    auto records = ReportData::playRecords(1, 1);
    auto aggregate = ReportData::populateDataArray(records);
    for (auto _ : state) {
        auto tab = Tab::create(records, aggregate, played.proxy);
        benchmark::DoNotOptimize(tab.get());
        tab->dispose();
    }
}
BENCHMARK(BM_ReportPage<zumora::SummaryTab>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPage<zumora::TopicsTab>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPage<zumora::ActivityTab>)->Unit(benchmark::kMillisecond);

}  // namespace
