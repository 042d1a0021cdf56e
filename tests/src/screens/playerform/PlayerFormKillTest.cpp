#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/HomeFixture.h"
#include "support/KillPoints.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "screens/home/SplashScreenMediator.h"
#include "screens/playerform/PopUpMediator.h"

using zumora::AppConstants;
using zumora::PopUp;
using zumora::PopUpMediator;
using zumora::SplashScreenMediator;
using zumora::testing::FileFault;
using zumora::testing::KillReport;

namespace {

class PlayerFormKill : public hometest::HomeRun {
protected:
    std::shared_ptr<PopUp> form() {
        auto m = facade->retrieveMediator<PopUpMediator>(PopUpMediator::NAME);
        return m ? m->view() : nullptr;
    }
    void openForm(int slot, bool edit) {
        auto home = facade->retrieveMediator<SplashScreenMediator>(SplashScreenMediator::NAME);
        ASSERT_TRUE(home);
        auto& place = home->view()->slots[std::size_t(slot - 1)];
        tapOn(edit ? place.editCorner : place.playArea, 1000);
        ASSERT_TRUE(form());
    }
    // In the universal edition the form asks for the grade: the first box is tapped.
    void chooseGrade() {
        if (AppConstants::isUniversal && form()->gradeBoxes[0]) tapOn(form()->gradeBoxes[0]);
    }
    // The form's save, stopped or given a full disk at each of its file events; the frames after
    // it (the start of play, the backend stand-in's sync) make saves of their own. The first
    // save is the form's, whole: the checked part of it is there.
    void check(const char* what, const std::vector<FileFault>& faults,
               const std::function<void(const nlohmann::json&)>& whole) {
        auto button = form()->saveBtn;
        for (FileFault fault : faults) {
            KillReport report =
                zumora::testing::checkEveryEvent({data, [this, button] { tapOn(button, 100); }, nullptr}, fault);
            std::printf("%s, %s: %s\n", what, zumora::testing::faultName(fault), report.summary().c_str());
            EXPECT_GT(report.events, 5) << faultName(fault);
            EXPECT_EQ(report.halfStates, 0) << faultName(fault) << "\n" << report.faultLines();
            EXPECT_GT(report.before, 0) << faultName(fault);
            EXPECT_GT(report.after, 0) << faultName(fault);
            ASSERT_FALSE(report.saved.empty());
            whole(report.saved.front());
        }
    }
};

// A new player's record, push tags, backend record and the progress file play starts with
// land together or not at all.
TEST_F(PlayerFormKill, ACreatedPlayerIsWholeOrAbsentAfterAKill) {
    start();
    openForm(1, false);
    runner->type("Ada");
    chooseGrade();
    check("player create", {FileFault::Kill}, [](const nlohmann::json& first) {
        const auto& stores = first["stores"];
        ASSERT_TRUE(stores.contains("student_info_data"));
        EXPECT_EQ(stores["student_info_data"]["User1"]["name"], "Ada");
        EXPECT_EQ(stores["APP_DATA"]["APP_DATA_KEY"]["pnTagObj"]["p1"], 1);
        ASSERT_TRUE(stores.contains("GameBackend.queue"));
        EXPECT_NE(stores["GameBackend.queue"].dump().find("BackendPlayerVO"), std::string::npos);
        EXPECT_TRUE(first["files"].contains("User1/" + AppConstants::curGrade + "/progress.xml"));
    });
}

// A changed name and grade land whole or not at all.
TEST_F(PlayerFormKill, AnEditedPlayerIsOldOrNewAfterAKillOrAFullDisk) {
    start();
    openForm(1, false);
    runner->type("Ada");
    chooseGrade();
    tapOn(form()->saveBtn, 100);
    backHome();
    openForm(1, true);
    runner->type("b");
    check("player edit", {FileFault::Kill, FileFault::FullFromThen}, [](const nlohmann::json& first) {
        EXPECT_EQ(first["stores"]["student_info_data"]["User1"]["name"], "Adab");
    });
}

}  // namespace
