// A child's first play as a shell runs it: bin/zumora plays a script from a fresh app storage
// (add a player, pick a domain on the map and a level in the list, drag every pair of its
// questions together, the score card, back to the list), and the trace and the storage say
// what happened.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "support/Shell.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kBin = ZUMORA_RUNTIME_DIR;

struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the script in folder (its snapshots land there) on folder/data unless another data folder
// is given, with further options such as "--screen 1136x640".
ScriptRun play(const fs::path& folder, const fs::path& script, const std::string& options = "",
               const fs::path& data = {}, const std::string& edition = "") {
    const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                (edition.empty() ? std::string() : "ZUMORA_TEST_EDITION=" + edition + " ") + "'" +
                                (kBin / "zumora").string() + "' --headless --script '" + script.string() +
                                "' --trace-screens --seed 7 --data-dir '" +
                                (data.empty() ? folder / "data" : data).string() + "' " + options + " 2>&1";
    ScriptRun r;
    const testsupport::ShellRun shell = testsupport::runShell(command);
    r.status = shell.status;
    std::istringstream in(shell.output);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

TEST(ScriptedPlay, FromHomeThroughTheMapsToALevelsEndAndBackStoresThePlay) {
    const fs::path folder = testsupport::scratchDir() / "scripted-play" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    ScriptRun run = play(folder, fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts/home-map-level.script");
    ASSERT_EQ(run.status, 0);

    // The screens in the order the child met them, the level between its start and end.
    std::vector<std::string> screens;
    std::string level, levelEnd;
    for (const std::string& line : run.lines) {
        if (line.rfind("screen ", 0) == 0) screens.push_back(line.substr(7));
        if (line.rfind("level start \"", 0) == 0) level = line.substr(13, line.find('"', 13) - 13);
        if (line.rfind("level end ", 0) == 0) levelEnd = line;
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"PopUpMediator", "MacrolevelScreenMediator", "MicrolevelScreenMediator",
                                                 "GameScreenMediator", "ScoreScreenMediator", "MicrolevelScreenMediator"}));
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(levelEnd.rfind("level end \"" + level + "\"", 0), 0u) << levelEnd;
    // Every drag met its twin: no wrong answer, no question passed over.
    EXPECT_NE(levelEnd.find(" right 20 wrong 0 "), std::string::npos) << levelEnd;
    for (const char* shot : {"domain-map.png", "level-list.png", "equal-pairs.png", "score-card.png", "level-list-after.png"})
        EXPECT_TRUE(fs::exists(folder / shot)) << shot;

    // What the device keeps of the play.
    engine::core::AppFolders::setData(folder / "data");
    auto player = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["name"], "Ada");
    EXPECT_EQ((*player)["levelsPlayed"], 1);
    EXPECT_EQ((*player)["levelsAttempted"], 1);
    auto report = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::REPORT_DATA, "User1Grade5");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->size(), 1u);
    EXPECT_EQ((*report)[0]["micro"], level);
    EXPECT_EQ((*report)[0]["correct"], 20);
    EXPECT_EQ((*report)[0]["incorrect"], 0);
    EXPECT_EQ((*report)[0]["stars"], 3);
    auto board = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::LEADERBOARD_QUEUE_DATA,
                                                      zumora::LocalStorage::LEADERBOARD_QUEUE_KEY);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size(), 2u);
    zumora::ProgressDocument progress;
    ASSERT_TRUE(progress.load(folder / "data/User1/Grade - 5/progress.xml", zumora::ProgressDocument::Kind::PlayerCopy, 1,
                              "Grade - 5"));
    EXPECT_FALSE(zumora::ProgressDocument::childText(
                     progress.firstLevel((*report)[0]["macro"].get<std::string>(), level), "score")
                     .empty());
    engine::store::LocalStore::closeAll();
    fs::remove_all(folder);
}

// The lines of the trace that start with prefix, in order.
std::vector<std::string> linesStarting(const ScriptRun& run, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::string shortest(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A child added through the player form plays two levels of the first domain through the maps,
// tapping the right bubble of every question, and opens the report card from the level list:
// the card shows what the level ends stored, and shows it again from home in every aspect
// class (snapshots in snapshots/two-levels/ of the build tree).
TEST(ScriptedPlay, TwoLevelsPlayedThroughTheMapsAreWhatTheReportCardShows) {
    const fs::path folder = testsupport::scratchDir() / "scripted-report" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream addPlayer(folder / "add-player.script");
        addPlayer << "wait 3000\ntap 455 540\nwait 1500\ntype Ada\nwait 300\ntap 760 598\nwait 2000\n";
    }
    ASSERT_EQ(play(folder, folder / "add-player.script").status, 0);
    // The first two levels are drag levels: the child is taken to have passed them.
    const std::string domain = "Place Value and Rounding";
    const std::string shownDomain = "Big Numbers and Rounding";
    const fs::path progressFile = folder / "data/User1/Grade - 5/progress.xml";
    {
        zumora::ProgressDocument progress;
        ASSERT_TRUE(progress.load(progressFile, zumora::ProgressDocument::Kind::PlayerCopy, 1, "Grade - 5"));
        auto third = progress.firstLevel(domain, "Decimal Place Value");
        ASSERT_TRUE(third);
        zumora::ProgressDocument::setChildText(third, "status", zumora::ProgressProxy::UNLOCKED);
        ASSERT_TRUE(progress.save(progressFile));
    }

    ScriptRun run = play(folder, fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts/two-levels-report.script");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(linesStarting(run, "screen "),
              (std::vector<std::string>{"screen MacrolevelScreenMediator", "screen MicrolevelScreenMediator",
                                        "screen GameScreenMediator", "screen ScoreScreenMediator",
                                        "screen MicrolevelScreenMediator", "screen MacrolevelScreenMediator",
                                        "screen MicrolevelScreenMediator", "screen GameScreenMediator",
                                        "screen ScoreScreenMediator", "screen MicrolevelScreenMediator",
                                        "screen ReportScreenMediator", "screen MicrolevelScreenMediator"}));
    // Every question answered right at the first tap; the second level was opened by the first.
    // When placing changes, the script's taps are rewritten from the questions' lines.
    std::string traced = "the questions as traced:";
    for (const std::string& line : linesStarting(run, "question ")) traced += "\n" + line;
    const auto ends = linesStarting(run, "level end ");
    ASSERT_EQ(ends.size(), 2u) << traced;
    EXPECT_EQ(ends[0].rfind("level end \"Decimal Place Value\" questions 8 right 8 wrong 0", 0), 0u)
        << ends[0] << "\n" << traced;
    EXPECT_EQ(ends[1].rfind("level end \"Round Big Numbers\" questions 12 right 12 wrong 0", 0), 0u)
        << ends[1] << "\n" << traced;

    engine::core::AppFolders::setData(folder / "data");
    auto stored = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::REPORT_DATA, "User1Grade5");
    engine::store::LocalStore::closeAll();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    std::vector<std::string> columns, rows;
    double questions = 0, correct = 0, seconds = 0;
    for (const json& play : *stored) {
        EXPECT_EQ(play["macro"], domain);
        // The card names the domain by its display name; the record keeps its name.
        const std::string name = shownDomain + " / " + play["micro"].get<std::string>();
        const std::string percent = shortest(std::round(play["correct"].get<double>() * 100 / play["questions"].get<double>()));
        columns.push_back(name + " " + percent + "# " + shortest(std::round(play["score"].get<double>() * 100)) + "#");
        rows.insert(rows.begin(), name + " " + shortest(std::round(play["totaltime"].get<double>() / 60 * 100) / 100) +
                                      " min " + percent + " # " + shortest(play["stars"].get<double>()) + " stars");
        questions += play["questions"].get<double>();
        correct += play["correct"].get<double>();
        seconds += play["totaltime"].get<double>();
    }
    EXPECT_EQ((*stored)[0]["micro"], "Decimal Place Value");
    EXPECT_EQ((*stored)[1]["micro"], "Round Big Numbers");
    EXPECT_EQ((*stored)[1]["stars"], 3);

    // The pages as the card showed them: one line each, in the order the child opened them.
    const auto pages = linesStarting(run, "report ");
    ASSERT_EQ(pages.size(), 3u);
    const std::string summary = pages[0];
    for (const std::string& entry :
         {columns[0], columns[1], "(#) Correct " + shortest(std::round(correct * 100 / questions)) + " #",
          "Time Spent " + shortest(std::round(seconds / 60 * 100) / 100) + " min", "Total Questions " + shortest(questions)})
        EXPECT_NE(summary.find(" | " + entry), std::string::npos) << entry << "\n" << summary;
    EXPECT_EQ(pages[1].rfind("report Topics | " + domain + " 100# ", 0), 0u) << pages[1];
    const std::string day = (*stored)[1]["date"].get<std::string>().substr(0, 2);
    EXPECT_EQ(pages[2].rfind("report Activity Log | " + day + " ", 0), 0u) << pages[2];
    EXPECT_NE(pages[2].find(" | " + rows[0] + " | " + rows[1]), std::string::npos) << "newest first\n" << pages[2];
    for (const char* shot : {"score-card-1.png", "domain-map.png", "level-list.png", "score-card-2.png",
                             "report-summary.png", "report-topics.png", "report-activity.png"})
        EXPECT_TRUE(fs::exists(folder / shot)) << shot;

    // The same card from home in the four aspect classes.
    for (const testsupport::AspectClass& screen : testsupport::ASPECT_CLASSES) {
        const std::string label = screen.label;
        const fs::path shots = testsupport::snapshotsDir("two-levels") / label;
        fs::create_directories(shots);
        ScriptRun visit = play(shots, fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts/report-card.script",
                               "--screen " + screen.size(), folder / "data");
        ASSERT_EQ(visit.status, 0) << label;
        const auto shown = linesStarting(visit, "report Summary");
        ASSERT_EQ(shown.size(), 1u) << label;
        EXPECT_EQ(shown[0], summary) << label;
        EXPECT_EQ(linesStarting(visit, "screen ").back(), "screen SplashScreenMediator") << label;
        EXPECT_TRUE(fs::exists(shots / "report-activity.png")) << label;
    }
    fs::remove_all(folder);
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        out[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return out;
}

// The universal edition as a family meets it: two children in different grades each play a
// level of their own grade, one changes grade on the map, and a reset of the other leaves the
// first child's five grades as they were. What the storage holds says so.
TEST(ScriptedPlay, UniversalTwoChildrenPlayTheirGradesAndAResetLeavesTheOtherAlone) {
    const fs::path folder = testsupport::scratchDir() / "scripted-universal" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path scripts = fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts";
    ScriptRun run = play(folder, scripts / "universal-two-children.script", "", {}, "ZUMORA_UNIVERSAL");
    ASSERT_EQ(run.status, 0);
    const auto ends = linesStarting(run, "level end ");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].rfind("level end \"How Many\" questions 8 right 8 wrong 0", 0), 0u) << ends[0];
    EXPECT_EQ(ends[1].rfind("level end \"Place Value Review\" questions 10 right 10 wrong 0", 0), 0u) << ends[1];
    EXPECT_EQ(linesStarting(run, "screen ").back(), "screen SplashScreenMediator");

    const fs::path data = folder / "data";
    engine::core::AppFolders::setData(data);
    auto record = [](const char* key) {
        auto value = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, key);
        return value ? *value : json();
    };
    auto report = [](const char* key) {
        auto value = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::REPORT_DATA, key);
        return value ? *value : json();
    };
    // Each child in the grade picked on the form, Ben in the grade picked on the map since.
    EXPECT_EQ(record("User1")["name"], "Ann");
    EXPECT_EQ(record("User1")["grade"], 1);
    EXPECT_EQ(record("User1")["levelsPlayed"], 1);
    EXPECT_EQ(record("User2")["name"], "Ben");
    EXPECT_EQ(record("User2")["grade"], 4);
    EXPECT_EQ(record("User2")["levelsPlayed"], 1);
    // Each play stored under its own child and grade.
    ASSERT_EQ(report("User1Grade1").size(), 1u);
    EXPECT_EQ(report("User1Grade1")[0]["micro"], "How Many");
    ASSERT_EQ(report("User2Grade3").size(), 1u);
    EXPECT_EQ(report("User2Grade3")[0]["micro"], "Place Value Review");
    EXPECT_TRUE(report("User2Grade4").is_null() || report("User2Grade4").empty());
    engine::store::LocalStore::closeAll();
    auto scoreOf = [&](const fs::path& file, const std::string& grade, const std::string& domain,
                       const std::string& level) {
        zumora::ProgressDocument progress;
        EXPECT_TRUE(progress.load(file, zumora::ProgressDocument::Kind::PlayerCopy, 1, grade)) << file;
        return zumora::ProgressDocument::childText(progress.firstLevel(domain, level), "score");
    };
    EXPECT_NE(scoreOf(data / "User1/Grade - 1/progress.xml", "Grade - 1", "Counting", "How Many"), "0");
    EXPECT_NE(scoreOf(data / "User2/Grade - 3/progress.xml", "Grade - 3", "Place Value and Rounding",
                      "Place Value Review"), "0");
    EXPECT_TRUE(fs::exists(data / "User2/Grade - 4/progress.xml")) << "the map of the new grade was opened";
    const auto bensFiles = filesUnder(data / "User2");

    // Ann is reset from the settings; Ben's files of every grade stay byte for byte.
    ScriptRun reset = play(folder, scripts / "universal-reset.script", "", {}, "ZUMORA_UNIVERSAL");
    ASSERT_EQ(reset.status, 0);
    EXPECT_EQ(filesUnder(data / "User2"), bensFiles);
    engine::core::AppFolders::setData(data);
    EXPECT_TRUE(record("User1").is_null());
    EXPECT_EQ(record("User2")["name"], "Ben");
    EXPECT_EQ(record("User2")["grade"], 4);
    ASSERT_EQ(report("User2Grade3").size(), 1u);
    engine::store::LocalStore::closeAll();
    // Ann's grade 1 is back to its start: the level she played holds no score.
    const auto annsGrade1 = data / "User1/Grade - 1/progress.xml";
    if (fs::exists(annsGrade1)) {
        EXPECT_EQ(scoreOf(annsGrade1, "Grade - 1", "Counting", "How Many"), "0");
    }
    fs::remove_all(folder);
}

}  // namespace
