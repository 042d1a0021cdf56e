#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Scope.h"
#include "fakes/FakeFunGame.h"
#include "frame/ModuleLoader.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "support/KillPoints.h"
#include "support/ModuleHostFixture.h"

using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::ModuleLoader;
using zumora::testing::FileFault;
using zumora::testing::KillReport;

namespace {

class SideGameResultsKill : public zumora::testing::ModuleHostFixture {
protected:
    engine::anim::Scope scope;
};

// What the side game hands back (both players' coins after a charge, a best score, the first
// play's time in the app record) is stored as one save: stopped or given a full disk at any
// file event, the restarted game finds the result whole or not at all, never one player's
// coins charged without the other's or the coins without the counts.
TEST_F(SideGameResultsKill, TheHandedBackResultIsWholeOrAbsentAfterAKillOrAFullDisk) {
    AppConstants::DEVICE_WIDTH = 1024;
    AppConstants::DEVICE_HEIGHT = 768;
    AppConstants::aspectRatio = "4X3";
    AppConstants::curUser = 1;
    auto fake = zumora::testing::FakeFunGame::install();
    player(1, 90, 100);
    player(2, 40);
    LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, {{"zephlofirstplayed", ""}});
    ModuleLoader::loadGame("FunGame", {scope, [] {}}, {scope, [] {}});
    run(600);
    const json result = {{"playerObj1", {{"bestscore", 350}, {"coins", 80}}},
                         {"playerObj2", {{"bestscore", 0}, {"coins", 25}}}};
    for (FileFault fault : {FileFault::Kill, FileFault::FullFromThen}) {
        KillReport report =
            zumora::testing::checkEveryEvent({data, [fake, result] { fake->sendProgress(result); }, nullptr}, fault);
        std::printf("side-game results, %s: %s\n", zumora::testing::faultName(fault), report.summary().c_str());
        EXPECT_GT(report.events, 5) << faultName(fault);
        EXPECT_EQ(report.halfStates, 0) << faultName(fault) << "\n" << report.faultLines();
        EXPECT_EQ(report.between, 0) << faultName(fault);
        EXPECT_GT(report.before, 0) << faultName(fault);
        EXPECT_GT(report.after, 0) << faultName(fault);
    }
    // The save itself is what it was: both players charged, the first play's time kept.
    fake->sendProgress(result);
    EXPECT_EQ(record(1)["globalCoins"], 80);
    EXPECT_EQ(record(2)["globalCoins"], 25);
    EXPECT_EQ(record(2)["zephlocoinsused"], 15);
}

}  // namespace
