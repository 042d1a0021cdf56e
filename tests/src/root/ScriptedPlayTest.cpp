// A child's first play as a shell runs it: bin/zumora plays a script from a fresh app storage
// (add a player, pick a domain on the map and a level in the list, play it to its end, the
// score card, back to the list), and the trace and the storage say what happened.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "model/ProgressDocument.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kBin = ZUMORA_RUNTIME_DIR;

struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;
};

ScriptRun play(const fs::path& folder, const fs::path& script) {
    const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                (kBin / "zumora").string() + "' --headless --script '" + script.string() +
                                "' --trace-screens --seed 7 --data-dir '" + (folder / "data").string() + "' 2>&1";
    ScriptRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

TEST(ScriptedPlay, FromHomeThroughTheMapsToALevelsEndAndBackStoresThePlay) {
    const fs::path folder = kBin.parent_path() / "test-fixtures" / "scripted-play" / std::to_string(::getpid());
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
    for (const char* shot : {"domain-map.png", "level-list.png", "score-card.png", "level-list-after.png"})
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

}  // namespace
