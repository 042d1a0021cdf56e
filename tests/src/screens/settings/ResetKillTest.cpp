#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/KillPoints.h"
#include "support/ParentsFixture.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "screens/shared/PlayStartHelper.h"

namespace fs = std::filesystem;
using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::testing::FileFault;
using zumora::testing::KillReport;

namespace {

const std::string PLAYED_PROGRESS = "<progress><played>yes</played></progress>";

class ResetKill : public hometest::ParentsRun {
protected:
    // Two players with play records and a played progress file in every grade, the settings
    // panel open and the reset of the slot asked, waiting for "Yes".
    void resetAsked(int slot) {
        start();
        for (int s : {1, 2}) {
            LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, zumora::PlayStartHelper::playerKey(s),
                                    json{{"name", s == 1 ? "Ana" : "Ben"}, {"SID", "sid" + std::to_string(s)},
                                         {"grade", s == 1 ? 5 : 3}, {"levelsPlayed", 3}});
            LocalStorage::addObject(LocalStorage::PLAYER_DATA, "sid" + std::to_string(s), json{{"coins", 7}});
            for (int grade = 1; grade <= 5; ++grade) {
                LocalStorage::addObject(LocalStorage::REPORT_DATA, "User" + std::to_string(s) + "Grade" + std::to_string(grade),
                                        json::array({json{{"stars", 3}}}));
                ASSERT_TRUE(engine::core::writeFileAtomic(engine::core::AppFolders::data() / ("User" + std::to_string(s)) /
                                                              ("Grade - " + std::to_string(grade)) / "progress.xml",
                                                          PLAYED_PROGRESS));
            }
        }
        backHome();
        openSettings();
        auto panel = settings()->settingView();
        tapOn(slot == 1 ? panel->resetBtn1 : panel->resetBtn2, 200);
        ASSERT_TRUE(panel->dialog);
    }
    KillReport check(const char* what, FileFault fault) {
        auto yes = settings()->settingView()->dialog->yesBtn;
        KillReport report = zumora::testing::checkEveryEvent(
            {engine::core::AppFolders::data(), [this, yes] { tapOn(yes, 0); }, nullptr}, fault);
        std::printf("player reset (%s), %s: %s\n", what, zumora::testing::faultName(fault), report.summary().c_str());
        return report;
    }
};

// A reset deletes the slot's player record, its report-card records and its side-game record
// and puts its progress files back to unplayed, as one: stopped at any file event, the
// restarted game finds the old child whole or the slot empty, never the old child's stars
// waiting in an emptied slot.
TEST_F(ResetKill, AKillAtAnyFileEventLeavesThePlayerWholeOrGone) {
    resetAsked(1);
    for (FileFault fault : {FileFault::Kill}) {
        KillReport report = check("one grade", fault);
        EXPECT_GT(report.events, 10) << faultName(fault);
        EXPECT_EQ(report.halfStates, 0) << faultName(fault) << "\n" << report.faultLines();
        EXPECT_EQ(report.between, 0) << faultName(fault);
        EXPECT_GT(report.before, 0) << faultName(fault);
    }
}

// In the universal edition the reset puts five progress files back: all five land with the
// records, or none.
TEST_F(ResetKill, AUniversalResetsFiveFilesLandWithTheRecordsOrNone) {
    AppConstants::isUniversal = true;
    resetAsked(2);
    KillReport report = check("every grade", FileFault::Kill);
    EXPECT_GT(report.events, 20);
    EXPECT_EQ(report.halfStates, 0) << report.faultLines();
    EXPECT_EQ(report.between, 0);
    EXPECT_GT(report.before, 0);
    EXPECT_GT(report.after, 0);
}

}  // namespace
