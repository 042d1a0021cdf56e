// Every packaged level is built with many draws and checked the way the content authors'
// checker does: a question a child cannot answer (no right bubble, two bubbles that read the
// same, more bubbles than the layout has places, "NaN" on a bubble, drag bubbles without a
// partner) must never ship.
#include "engine/core/Trace.h"
#include "diagnostics/LevelLint.h"

#include "content/AuthoredGrades.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class PackagedLevelsLint : public ::testing::TestWithParam<int> {};

TEST_P(PackagedLevelsLint, EveryDrawOfEveryLevelIsAnswerable) {
    const fs::path folder = fs::path(ZUMORA_RUNTIME_DIR) / "FW" / "xml" / ("Grade - " + std::to_string(GetParam()));
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    engine::core::TraceCapture quiet;  // what a build logs comes back as a finding
    zumora::LevelLint lint(60);
    zumora::LevelLint::Report report;
    lint.checkFolder(folder, report);
    EXPECT_GT(report.levels, 0);
    std::string found;
    for (const auto& finding : report.findings) found += lint.format(finding) + "\n";
    EXPECT_TRUE(report.findings.empty()) << zumora::LevelLint::summary(report) << "\n" << found;
}

INSTANTIATE_TEST_SUITE_P(Grades, PackagedLevelsLint, ::testing::ValuesIn(authoredGrades()),
                         [](const auto& info) { return "Grade" + std::to_string(info.param); });

}  // namespace
