// The looking and checking tools answer --help with their usage, refuse options they do not
// know and fail on input they cannot use, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/OutputDirs.h"
#include "support/Shell.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBin = ZUMORA_RUNTIME_DIR;
// Each test has a folder of its own (the tests run in parallel), the tools' working folder.
fs::path scratch() {
    return testsupport::scratchDir() / "tools" / testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The tool's standard output and error together, and its exit status.
testsupport::ShellRun run(const std::string& tool, const std::string& args) {
    return testsupport::runShell("cd '" + scratch().string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                 (kBin / tool).string() + "' " + args + " 2>&1");
}

class ToolCommandLine : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(scratch());
        fs::create_directories(scratch());
    }
};

TEST_F(ToolCommandLine, EveryToolAnswersHelpAndRefusesUnknownOptions) {
    for (const std::string tool : {"zumora", "zumora-gallery", "art-sheets", "level-dump", "level-lint", "zumora-host"}) {
        SCOPED_TRACE(tool);
        const testsupport::ShellRun help = run(tool, "--help");
        EXPECT_EQ(help.status, 0) << help.output;
        EXPECT_NE(help.output.find("sage: "), std::string::npos) << help.output;
        const testsupport::ShellRun unknown = run(tool, "--no-such-option");
        EXPECT_EQ(unknown.status, 2) << unknown.output;
    }
    // The gallery once took "--help" for its output folder and drew into it.
    EXPECT_FALSE(fs::exists(scratch() / "--help"));
    EXPECT_TRUE(fs::is_empty(scratch()));
}

TEST_F(ToolCommandLine, ToolsFailOnInputTheyCannotUse) {
    const testsupport::ShellRun sheets = run("art-sheets", "sheets /nonexistent");
    EXPECT_EQ(sheets.status, 1) << sheets.output;
    EXPECT_NE(sheets.output.find("/nonexistent"), std::string::npos);

    const fs::path progress = scratch() / "progress.json";
    std::ofstream(progress) << "{\"ZUMORA_GRADE1\": {\"levels\": []}}\n";
    const testsupport::ShellRun notXml = run("level-dump", progress.string());
    EXPECT_EQ(notXml.status, 1) << notXml.output;
    const fs::path otherXml = scratch() / "other.xml";
    std::ofstream(otherXml) << "<progress><level-count>3</level-count></progress>\n";
    const testsupport::ShellRun notLevel = run("level-dump", otherXml.string());
    EXPECT_EQ(notLevel.status, 1) << notLevel.output;
    EXPECT_NE(notLevel.output.find("not a level file"), std::string::npos) << notLevel.output;
}

TEST_F(ToolCommandLine, TheGameRefusesWhatItCannotRunAndWritesNothing) {
    const testsupport::ShellRun headless = run("zumora", "--headless");
    EXPECT_EQ(headless.status, 2);
    EXPECT_NE(headless.output.find("--run-ms"), std::string::npos) << headless.output;
    const testsupport::ShellRun emptyData = run("zumora", "--headless --run-ms 10 --data-dir ''");
    EXPECT_EQ(emptyData.status, 2) << emptyData.output;
    const testsupport::ShellRun window = run("zumora", "--data-dir data");
    EXPECT_EQ(window.status, 2) << window.output;
    EXPECT_NE(window.output.find("no display"), std::string::npos) << window.output;
    EXPECT_FALSE(fs::exists(scratch() / "localstores.sqlite"));
}

// A reviewer reads the dump to tell the bubbles apart: one whose text has spaces is one
// quoted bubble, not two, and the star follows the bubble it marks.
TEST_F(ToolCommandLine, LevelDumpQuotesEachBubble) {
    const fs::path level = scratch() / "1.1.xml";
    std::ofstream(level) << "<level><global-data><data><totalTrials>1</totalTrials></data></global-data><items>"
                            "<item><IID>1</IID><data><question><text>Equals</text><mode>Equivalent</mode>"
                            "<mechanicType>Mcq</mechanicType><answer>12</answer><bubbles>"
                            "<bubble><value>3 rows of 4</value><eval>12</eval></bubble>"
                            "<bubble><value>2 and 4 tenths</value></bubble><bubble><value>12</value></bubble>"
                            "</bubbles></question></data></item></items></level>\n";
    const testsupport::ShellRun dump = run("level-dump", "--seeds 1 " + level.string());
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_NE(dump.output.find("bubbles: \"3 rows of 4\"(=12) \"2 and 4 tenths\" \"12\"*\n"), std::string::npos) << dump.output;
}

}  // namespace
