/*
 * Lets tests bring up the report card within the running home-screen fixture and work it by taps.
 * addPlayer and storePlays put a child and its plays into LocalStorage, openFromHome or openFrom
 * brings up the card, and tapTab and texts work on what it shows. The card is not kept in the
 * fixture but looked up through the facade each time, so it is null until a report screen is
 * registered.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "frame/ApplicationFacade.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ReportData.h"
#include "HomeFixture.h"
#include "screens/reportcard/ReportScreenMediator.h"
#include "screens/home/SplashScreenMediator.h"

namespace reporttest {

using json = nlohmann::json;
using zumora::AppConstants;
using zumora::ReportCardView;
using zumora::ReportScreenMediator;


inline json play(const std::string& macro, const std::string& micro, double correct, double questions, double seconds,
          const std::string& date, double score, double stars) {
    // The wrong answers are derived, so both counts add up to the questions: 8 correct of 10 gives
    // 2 incorrect. The coins are 10 for each play, even one that asked nothing.
    return {{"macro", macro},         {"micro", micro},         {"correct", correct}, {"incorrect", questions - correct},
            {"questions", questions}, {"totaltime", seconds},   {"date", date},       {"coins", 10},
            {"score", score},         {"stars", stars}};
}

// Five plays of a grade-1 child, oldest first: one level twice, a level that asked nothing, a
// level whose star count is out of range, and a level the grade no longer lists.
inline json gradeOnePlays() {
    return json::array({play("Counting", "How Many", 8, 10, 30, "3-7-2026", 0.6, 1),
                        play("Counting", "How Many", 10, 10, 25, "4-7-2026", 0.84, 2),
                        play("Addition to 20", "Doubles", 3, 10, 20, "4-7-2026", 0.33, 7),
                        play("Counting", "Count to 20", 0, 0, 0, "4-7-2026", 0, -1),
                        play("Old Domain", "Gone", 5, 5, 25, "15-12-2025", 1, 3)});
}

// The real start-up and home screen with the real report card; the maps stay stand-ins.
class ReportCard : public hometest::HomeRun {
protected:
    static inline const std::string LEVEL_LIST = ReportScreenMediator::LEVEL_LIST;

    void SetUp() override {
        HomeRun::SetUp();
        zumora::ScreenRegistry::addScreenClass(LEVEL_LIST, [] {
            return std::make_shared<zumora::testing::TestScreen>(LEVEL_LIST);
        });
        zumora::MvcHelper::stopOnUnknownScreen = false;
    }
    void TearDown() override {
        // The report screen goes while the facade of the home fixture is still there; the base
        // tear-down comes last, the reverse of SetUp.
        facade->removeMediator(ReportScreenMediator::NAME);
        HomeRun::TearDown();
    }

    static void addPlayer(int slot, const std::string& name, int grade) {
        // Slot 1 is stored as User1 and any other number as User2, so use only 1 and 2. The slot
        // also ends the SID, which keeps the two children apart: slot 2 gives 170000000002. The
        // grade is stored as text, the gender and coins as numbers.
        zumora::LocalStorage::addObject(zumora::LocalStorage::STUDENT_INFO_DATA, slot == 1 ? "User1" : "User2",
                                        {{"name", name},
                                         {"SID", "17000000000" + std::to_string(slot)},
                                         {"grade", std::to_string(grade)},
                                         {"gender", 0},
                                         {"globalCoins", 0},
                                         {"lastRecoGiven", ""}});
    }
    static void storePlays(int slot, int grade, const json& plays) {
        zumora::LocalStorage::addObject(zumora::LocalStorage::REPORT_DATA, zumora::ReportData::storeKey(slot, grade),
                                        plays);
    }
    std::shared_ptr<ReportScreenMediator> screen() const {
        return facade->retrieveMediator<ReportScreenMediator>(ReportScreenMediator::NAME);
    }
    std::shared_ptr<ReportCardView> card() const {
        auto s = screen();
        return s ? s->card() : nullptr;
    }
    // The child taps the report button of the home screen.
    void openFromHome() {
        // A failed ASSERT leaves only this method; the calling test runs on unless it checks for
        // the failure itself.
        auto home = facade->retrieveMediator<zumora::SplashScreenMediator>(zumora::SplashScreenMediator::NAME);
        ASSERT_TRUE(home);
        tapOn(home->view()->reportBtn, 1000);
        ASSERT_TRUE(card());
    }
    // The card opened by another screen (1 the domain map, 2 the level list), as those do.
    void openFrom(int from, const std::string& opener) {
        // Set before the mediator is registered, so the origin is already in place while the
        // screen comes up.
        AppConstants::ReportFromScreen = from;
        zumora::MvcHelper::registerMediator(ReportScreenMediator::NAME, opener);
        settle(1000);
        ASSERT_TRUE(card());
    }
    // Tabs count from 1, so tab 1 is tabButtons[0]; 0 would wrap round to a huge index. The card
    // must be open.
    void tapTab(int tab) { tapOn(card()->tabButtons[std::size_t(tab - 1)], 700); }
    static std::vector<std::string> texts(const std::vector<std::shared_ptr<engine::display::TextField>>& fields) {
        std::vector<std::string> out;
        for (const auto& f : fields) out.push_back(f->text());
        return out;
    }
};

}  // namespace reporttest
