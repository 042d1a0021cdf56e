// A visit to the side game as the shell runs it: bin/zumora plays the side game's script from
// the home screen of a player with 50 coins (start popup, countdown, tutorial, swimming,
// pickups, the crash, the end popup, the menu back home), and the storage says what it cost.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "support/OutputDirs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kBin = ZUMORA_RUNTIME_DIR;

int play(const fs::path& folder, const fs::path& script) {
    const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                (kBin / "zumora").string() + "' --headless --script '" + script.string() +
                                "' --seed 7 --data-dir '" + (folder / "data").string() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(SideGameScript, AFullVisitFromHomeCostsOnePlayAndHandsBackTheBest) {
    const fs::path folder = testsupport::scratchDir() / "side-game" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A player added through the form, then given 50 coins from the main game.
    std::ofstream(folder / "add.script") << "wait 3000\ntap 455 540\nwait 1500\ntype Ada\nwait 300\ntap 760 598\nwait 2000\n";
    ASSERT_EQ(play(folder, folder / "add.script"), 0);
    engine::core::AppFolders::setData(folder / "data");
    auto player = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
    ASSERT_TRUE(player);
    (*player)["globalCoins"] = 50;
    zumora::LocalStorage::addObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1", *player);
    engine::store::LocalStore::closeAll();

    ASSERT_EQ(play(folder, fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts/side-game.script"), 0);
    for (const char* shot : {"side-game-start.png", "side-game-tutorial.png", "side-game-swim.png", "side-game-end.png",
                             "side-game-home.png"})
        EXPECT_TRUE(fs::exists(folder / shot)) << shot;

    // One play paid, nothing given back, the run's score kept as the best on both sides.
    player = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["globalCoins"], 40);
    EXPECT_EQ((*player)["zephlocoinsused"], 10);
    EXPECT_EQ((*player)["zephlotimesplayed"], 1);
    auto side = engine::store::LocalStore::open("PLAYER_DATA")->getObjectClone((*player)["SID"].get<std::string>());
    ASSERT_TRUE(side);
    EXPECT_EQ((*side)["coins"], 40);
    EXPECT_FALSE((*side)["tutorial"]);
    EXPECT_GT((*side)["bestscore"].get<double>(), 0);
    EXPECT_EQ((*player)["bestscore"], (*side)["bestscore"]);
    engine::store::LocalStore::closeAll();

    // Closed in the middle of a run (the window shut, the script over): the app ends cleanly,
    // the level and its spawner taken down before the program's own statics go.
    std::ofstream(folder / "leave.script") << "wait 3000\ntap 850 600\nwait 2500\ntap 692 210\nwait 2000\n";
    EXPECT_EQ(play(folder, folder / "leave.script"), 0);
    // The visit took its way out as the app closed: the second play's 10 coins are the host's
    // too, so the next visit starts from the same count on both sides.
    {
        auto host = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
        ASSERT_TRUE(host);
        auto mine = engine::store::LocalStore::open("PLAYER_DATA")->getObjectClone((*host)["SID"].get<std::string>());
        ASSERT_TRUE(mine);
        EXPECT_EQ((*mine)["coins"], 30);
        EXPECT_EQ((*host)["globalCoins"], 30) << "RegressionClosingTheWindowDuringAVisitHandsBackWhatItCost";
        EXPECT_EQ((*host)["zephlocoinsused"], 20);
        engine::store::LocalStore::closeAll();
    }
    engine::core::AppFolders::reset();
    fs::remove_all(folder);
}

}  // namespace
