// The benchmarks' entry point. The library's CSV writer fixes its columns at the first run and
// stops the program when a later benchmark sets another counter; the benchmarks here set
// different counters (draw calls, questions, records), so CSV output is written once at the
// end, with a column for every counter and an empty cell where a run has none.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The library marks its CSV writer as deprecated; it is still the one that writes CSV.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class WholeCsvReporter : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override { all.insert(all.end(), runs.begin(), runs.end()); }
    void Finalize() override {
        if (!all.empty()) benchmark::CSVReporter::ReportRuns(all);
        all.clear();
        benchmark::CSVReporter::Finalize();
    }

private:
    std::vector<Run> all;
};
#pragma GCC diagnostic pop

// True when the arguments ask for CSV under this option ("--benchmark_format=csv").
bool asksCsv(int argc, char** argv, const char* option) {
    std::string wanted = std::string(option) + "=csv";
    for (int i = 1; i < argc; ++i) {
        if (wanted == argv[i]) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool csvOnScreen = asksCsv(argc, argv, "--benchmark_format");
    bool csvInFile = asksCsv(argc, argv, "--benchmark_out_format");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> screen, file;
    if (csvOnScreen) screen = std::make_unique<WholeCsvReporter>();
    if (csvInFile) file = std::make_unique<WholeCsvReporter>();
    if (file && !screen) screen = std::make_unique<benchmark::ConsoleReporter>();
    benchmark::RunSpecifiedBenchmarks(screen.get(), file.get());
    benchmark::Shutdown();
    return 0;
}
