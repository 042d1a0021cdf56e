/*
 * Plays two levels to their end through the score screen, then opens the report card and compares
 * its summary and activity pages with those plays. Nothing is handed to the card directly: it can
 * only match if the level end stored both plays and the card read them back. The second level must
 * be made current before it is played, and both must end before the card is registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelEndFixture.h"
#include "frame/Dates.h"
#include "screens/reportcard/ReportScreenMediator.h"

namespace zumora::testing {
namespace {

// Two levels finished through the score screen, then the card: what it shows is what the level
// end stored, read back from the report store.
class ReportAfterLevelEnd : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        // The card is later registered by name alone, so its class has to be known under that name
        // first.
        ScreenRegistry::addScreenClass<ReportScreenMediator>(ReportScreenMediator::NAME);
    }
    void TearDown() override {
        facade->removeMediator(ReportScreenMediator::NAME);
        LevelEndFixture::TearDown();
    }
};

TEST_F(ReportAfterLevelEnd, TheCardShowsThePlaysTheScoreScreenStored) {
    played(17, 0.75, 2, 4, 3);
    endLevel();
    ASSERT_TRUE(scoreScreen());
    ProgressProxy::curMicroLevlName = SECOND;
    played(9, 0.5, 1, 4, 2);
    endLevel();
    const double firstScore = progress()->getCurrentScore(ADD, FIRST);
    const double secondScore = progress()->getCurrentScore(ADD, SECOND);
    // A zero here would let the completion figure below pass without the second level counting.
    ASSERT_GT(secondScore, 0);

    AppConstants::ReportFromScreen = 1;
    MvcHelper::registerMediator(ReportScreenMediator::NAME, ScoreScreenMediator::NAME, false);
    runner.advance(1000);
    auto screen = facade->retrieveMediator<ReportScreenMediator>(ReportScreenMediator::NAME);
    ASSERT_TRUE(screen && screen->card());
    auto card = screen->card();
    ASSERT_TRUE(card->playRecords);
    EXPECT_EQ(card->playRecords->size(), 2u);

    std::vector<std::string> columns;
    for (const auto& c : card->summaryTab->columns) columns.push_back(c.levelText->text() + " " + c.correctText->text());
    EXPECT_EQ(columns, (std::vector<std::string>{SECOND + " 50#", FIRST + " 75#"}));
    // The fixture grade lists 6 playable levels; 5 right of 8; twice 12.5 s; 8 questions.
    std::string complete = ReportData::numberText(std::floor((firstScore + secondScore) * 1000 / 6 + 0.5) / 10) + " #";
    std::vector<std::string> totals;
    for (const auto& t : card->summaryTab->totalValues) totals.push_back(t->text());
    // 5 of 8 is 62.5 percent, shown as 63; 25 s is 0.4167 min, shown as 0.42.
    EXPECT_EQ(totals, (std::vector<std::string>{complete, "63 #", "0.42 min", "8"}));

    card->activityClicked();
    ASSERT_EQ(card->activityTab->rows.size(), 2u);
    EXPECT_EQ(card->activityTab->rows[0].level, SECOND) << "newest first";
    EXPECT_EQ(card->activityTab->rows[0].percentText->text(), "50 #");
    // The records stay in play order, the first level at 0, while the rows run the other way.
    EXPECT_EQ((*card->playRecords)[0]["stars"], 2);
    EXPECT_EQ((*card->playRecords)[1]["stars"], 1);
    ASSERT_EQ(card->activityTab->badges.size(), 1u) << "both played today";
    const std::string today = FWHelper::getCurDate();
    EXPECT_EQ(card->activityTab->badges[0].day->text(), today.substr(0, today.find('-')));
}

}  // namespace
}  // namespace zumora::testing
