/*
 * Drives the report card screen the way a child would, with seeded players and plays, taps and
 * waits, and checks the texts, bar scales and registered mediators that result. Tests that open
 * the card add their players and plays before start(), then open it from a given screen and read
 * its three pages through card(). Short waits stop inside an animation and long ones let it
 * finish, so the wait after a tap is part of what is tested. The page and domain to come back to,
 * the current child and the grade live in static fields, which the tests both set and read.
 * Switching child or grade builds a new card, so card() has to be asked again after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include <string>
#include <vector>

#include "engine/device/SessionAnalytics.h"
#include "frame/ApplicationFacade.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ReportData.h"
#include "model/SessionConstants.h"
#include "support/ReportCardFixture.h"
#include "support/LiveObjects.h"
#include "view/components/LoadingScreen.h"
#include "view/display/starHelper.h"
#include "screens/reportcard/ReportScreenMediator.h"
#include "screens/home/SplashScreenMediator.h"
#include "view/components/Overlays.h"

using zumora::AppConstants;
using zumora::ReportCardView;
using zumora::ReportScreenMediator;
using json = nlohmann::json;

namespace {

using namespace reporttest;

TEST_F(ReportCard, NoPlaysShowEveryEmptyState) {
    addPlayer(1, "Ann", 1);
    start();
    openFromHome();
    // The journal is a member of the local analytics class, so the current instance is cast down
    // to it. The ASSERT ends the test on a failed cast, before the null pointer could be used.
    auto* analytics = dynamic_cast<engine::device::LocalSessionAnalytics*>(&engine::device::SessionAnalytics::current());
    ASSERT_TRUE(analytics);
    ASSERT_TRUE(analytics->journal().last("screen"));
    EXPECT_EQ(analytics->journal().last("screen")->args, (std::vector<std::string>{"Skill Tracker"}));
    ASSERT_TRUE(analytics->journal().last("event"));
    EXPECT_EQ(analytics->journal().last("event")->args, (std::vector<std::string>{"SkillTracker-Opened"}));
    auto c = card();
    EXPECT_EQ(c->heading->text(), "Summary");
    EXPECT_EQ(c->nickname->text(), "Ann");
    EXPECT_EQ(c->gradeText->text(), "Grade 1");
    EXPECT_FALSE(c->changeBtn) << "one player: nothing to switch to";
    // Only in the universal edition does the grade react (it opens the grade picker).
    EXPECT_EQ(bool(c->gradeArea), AppConstants::isUniversal);
    ASSERT_TRUE(c->summaryTab->emptyText);
    EXPECT_EQ(c->summaryTab->emptyText->text(), "This child has not played anything yet");
    EXPECT_TRUE(c->summaryTab->columns.empty());
    // totalValues is copied into a vector of the element type because texts() is given a vector
    // here, whatever container the page itself uses.
    std::vector<std::shared_ptr<engine::display::TextField>> totals(c->summaryTab->totalValues.begin(),
                                                                     c->summaryTab->totalValues.end());
    // With no questions stored, the share of right answers has nothing to divide by, and the page
    // must still print 0 for all four totals.
    EXPECT_EQ(texts(totals), (std::vector<std::string>{"0 #", "0 #", "0 min", "0"}));

    tapTab(ReportCardView::TOPICS);
    EXPECT_EQ(c->heading->text(), "Topics");
    // The domains are listed even without a single play; only their bars stay at zero. Unlike the
    // Summary and the log, this page has no empty text checked here.
    ASSERT_EQ(c->topicsTab->domains.size(), 9u);
    for (const auto& d : c->topicsTab->domains) {
        EXPECT_EQ(d.correctBar->scaleX(), 0) << d.name;
        EXPECT_EQ(d.scoreBar->scaleX(), 0) << d.name;
    }
    tapTab(ReportCardView::ACTIVITY);
    EXPECT_EQ(c->heading->text(), "Activity Log");
    ASSERT_TRUE(c->activityTab->emptyText);
    EXPECT_EQ(c->activityTab->emptyText->text(), "No activity yet");
    EXPECT_FALSE(c->summaryTab->visible());
    EXPECT_FALSE(c->topicsTab->visible());
    EXPECT_TRUE(c->activityTab->visible());
    // Frame 1 marks the tab that is open and frame 0 one that is not. Index 2 is the Activity
    // button and index 0 the Summary button.
    EXPECT_EQ(c->tabButtons[2]->currentFrame(), 1);
    EXPECT_EQ(c->tabButtons[0]->currentFrame(), 0);
}

TEST_F(ReportCard, FiguresAreComputedFromTheStoredPlays) {
    addPlayer(1, "Ann", 1);
    storePlays(1, 1, gradeOnePlays());
    start();
    openFromHome();
    // The bars grow from the moment the page shows and their texts stay hidden until they stand,
    // so the exact scales below hold only after this wait.
    settle(700);
    auto summary = card()->summaryTab;
    // Each played level once, weakest first; the level the grade lacks has no column.
    std::vector<std::string> columns;
    for (const auto& col : summary->columns)
        columns.push_back(col.domainText->text() + ":" + col.levelText->text() + " " + col.correctText->text() + " " +
                          col.scoreText->text());
    // Each domain by its display name, as the map and the Topics page show it.
    EXPECT_EQ(columns, (std::vector<std::string>{"Counting to 120:Count to 20 0# 0#",
                                                 "Addition within 20 and 100:Doubles 30# 33#",
                                                 "Counting to 120:How Many 90# 84#"}));
    // The bars have grown to their fractions and their texts show once they stand.
    const auto& weakest = summary->columns.back();
    // The last column is How Many, since the order is weakest first. Its two plays give 18 right
    // of 20, which is 0.9. The reference points into summary->columns and is used again further
    // down, so it relies on the page keeping its columns when it is shown a second time.
    EXPECT_DOUBLE_EQ(weakest.correctBar->scaleY(), 0.9);
    EXPECT_DOUBLE_EQ(weakest.scoreBar->scaleY(), 0.84);
    EXPECT_TRUE(weakest.correctText->visible());
    // The grade's playable levels, however many the content holds.
    auto proxy = std::dynamic_pointer_cast<zumora::ProgressProxy>(facade->retrieveProxy(zumora::ProgressProxy::NAME));
    ASSERT_TRUE(proxy);
    // Takes the stored domain name, such as "Counting", not the display name "Counting to 120".
    // The result is a double so that the divisions below are not cut to whole numbers.
    auto levelsOf = [&](const std::string& domain) { return double(proxy->getAllMicroLevels(domain).size()); };
    double listed = 0;
    for (const auto& d : proxy->getAllMacroLevels()) listed += levelsOf(d["name"]);
    // Guards the division below against an empty list and shows that the content was really
    // loaded.
    ASSERT_GT(listed, 10);
    // (84 + 33) over the listed levels to one decimal; 26 right of 35; 100 s; 35 questions.
    const std::string complete = zumora::ReportData::numberText(std::floor(1170 / listed + 0.5) / 10) + " #";
    // The play of the level that the grade lacks still counts in the answers: 18 of 20, 3 of 10
    // and 5 of 5 make 26 of 35, or 74. Its score is left out of the first figure, which sums only
    // 84 and 33. With 100 listed levels that would be floor(11.7 + 0.5) / 10 = 1.2.
    std::vector<std::shared_ptr<engine::display::TextField>> totals(summary->totalValues.begin(),
                                                                     summary->totalValues.end());
    EXPECT_EQ(texts(totals), (std::vector<std::string>{complete, "74 #", "1.67 min", "35"}));
    EXPECT_FALSE(summary->emptyText);

    // Showing the Summary again grows the bars anew.
    tapTab(ReportCardView::ACTIVITY);
    // The wait is short on purpose: it stops while the bars are still growing, so a scale below
    // 0.9 and a hidden text prove that the growth started over and was not just left standing.
    tapOn(card()->tabButtons[0], 100);
    EXPECT_LT(weakest.correctBar->scaleY(), 0.9);
    EXPECT_FALSE(weakest.correctText->visible());
    settle(700);
    EXPECT_DOUBLE_EQ(weakest.correctBar->scaleY(), 0.9);
    EXPECT_TRUE(weakest.correctText->visible());

    tapTab(ReportCardView::TOPICS);
    auto topics = card()->topicsTab;
    EXPECT_DOUBLE_EQ(topics->domains[0].correctBar->scaleX(), 0.9) << "18 right of 20 in Counting";
    // Levels never played count as 0 in a domain's score, so the bar is the sum of scores over all
    // its levels. With 20 levels it would be 84 / 20 / 100 = 0.042. The bar for right answers
    // looks only at questions answered.
    EXPECT_DOUBLE_EQ(topics->domains[0].scoreBar->scaleX(), 84 / levelsOf("Counting") / 100)
        << "84 over all of Counting's levels, played or not";
    ASSERT_EQ(topics->domains[2].name, "Addition to 20");
    EXPECT_DOUBLE_EQ(topics->domains[2].correctBar->scaleX(), 0.3);
    EXPECT_DOUBLE_EQ(topics->domains[2].scoreBar->scaleX(), 33 / levelsOf("Addition to 20") / 100);
    EXPECT_EQ(topics->domains[1].correctBar->scaleX(), 0) << "never played";

    tapTab(ReportCardView::ACTIVITY);
    auto activity = card()->activityTab;
    // Every play has its own row, so How Many appears twice here although the Summary joins both
    // plays in one column. Count to 20 was stored with no questions and must show 0 rather than
    // fail on the division.
    ASSERT_EQ(activity->rows.size(), 5u);
    std::vector<std::string> rows;
    for (const auto& r : activity->rows)
        rows.push_back(r.domainText->text() + ":" + r.levelText->text() + " " + r.percentText->text() + " " +
                       r.timeText->text() + " *" + std::to_string(r.star->currentFrame()));
    // The display names again; a domain the grade no longer lists keeps its stored name.
    EXPECT_EQ(rows, (std::vector<std::string>{"Old Domain:Gone 100 # 0.42 min *3",
                                              "Counting to 120:Count to 20 0 # 0 min *0",
                                              "Addition within 20 and 100:Doubles 30 # 0.33 min *3",
                                              "Counting to 120:How Many 100 # 0.42 min *2",
                                              "Counting to 120:How Many 80 # 0.5 min *1"}));
    EXPECT_EQ(activity->rows[1].playBtn->name(), "Counting:Count to 20");  // replays by the stored names
    std::vector<std::string> badges;
    for (const auto& b : activity->badges) badges.push_back(b.day->text() + " " + b.month->text());
    // Five rows share three badges, because a badge stands only at the first row of each day.
    EXPECT_EQ(badges, (std::vector<std::string>{"15 Dec", "4 Jul", "3 Jul"}));
}

TEST_F(ReportCard, TheLogPlacesRowsByTheirDates) {
    // Turns each placed row into "row/badge", or just "row" when the optional badge is empty, so a
    // whole layout can be compared as text. The plays carry nothing but a date, which is all that
    // placeRows is given to work with.
    auto dated = [](std::vector<std::string> dates) {
        std::vector<json> plays;
        for (const auto& d : dates) plays.push_back({{"date", d}});
        std::vector<std::string> out;
        for (const auto& p : zumora::ActivityTab::placeRows(plays))
            out.push_back(std::to_string(int(p.rowY)) + (p.badgeY ? "/" + std::to_string(int(*p.badgeY)) : ""));
        return out;
    };
    EXPECT_EQ(dated({"1-1-2026"}), (std::vector<std::string>{"110/65"}));
    // A row of the same day comes 200 below the one before and a row of a new day 330 below: 110,
    // 310, 640, 840, 1170. The badge stands 40 above the first row of its day, except for the very
    // first, which is 45 above (65 for 110).
    EXPECT_EQ(dated({"2-1-2026", "2-1-2026", "1-1-2026", "1-1-2026", "9-12-2025"}),
              (std::vector<std::string>{"110/65", "310", "640/600", "840", "1170/1130"}));
}

TEST_F(ReportCard, TheSwitchShowsTheOtherChildInTheirOwnGradeAndLeavesThemCurrent) {
    addPlayer(1, "Ann", 1);
    addPlayer(2, "Ben", 2);
    storePlays(1, 1, gradeOnePlays());
    // The second child's only play is in another grade and another domain, so a card that kept the
    // first child's grade or records could not show this single column.
    storePlays(2, 2, json::array({play("Place Value", "Hundreds Blocks", 4, 8, 60, "6-7-2026", 0.5, 1)}));
    start();
    openFromHome();
    auto first = card();
    EXPECT_EQ(first->nickname->text(), "Ann");
    EXPECT_EQ(first->summaryTab->columns.size(), 3u);
    ASSERT_TRUE(first->changeBtn);

    tapOn(first->changeBtn, 100);
    auto second = card();
    ASSERT_NE(second, first) << "a new card for the other child";
    // The old card must be disposed as well as replaced; otherwise its listeners and animations
    // could go on beside the new one.
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(second->nickname->text(), "Ben");
    EXPECT_EQ(second->gradeText->text(), "Grade 2");
    ASSERT_EQ(second->summaryTab->columns.size(), 1u);
    EXPECT_EQ(second->summaryTab->columns[0].levelText->text(), "Hundreds Blocks");
    // The switch has to move the current user, the session id and the grade together. If one
    // stayed behind, later plays could be stored for the wrong child or grade.
    EXPECT_EQ(AppConstants::curUser, 2);
    EXPECT_EQ(zumora::SessionConstants::SID, AppConstants::SID2);
    EXPECT_EQ(AppConstants::curGrade, "Grade - 2");
    // The model holds Ben's own progress, which the maps and the next level end use.
    EXPECT_EQ(zumora::ProgressProxy::progressConfig.kind(), zumora::ProgressDocument::Kind::PlayerCopy);
    EXPECT_EQ(zumora::ProgressProxy::progressConfig.player(), 2);
    // The overlay object may live on after use; having no parent is what shows that it is off the
    // screen.
    EXPECT_FALSE(zumora::Overlays::shared().loadingScreen && zumora::Overlays::shared().loadingScreen->parent())
        << "the loading overlay is down once the card stands";

    tapOn(second->backBtn, 1000);
    EXPECT_TRUE(registered(zumora::SplashScreenMediator::NAME));
    EXPECT_FALSE(registered(ReportScreenMediator::NAME));
    EXPECT_EQ(AppConstants::curUser, 2) << "the child chosen on the card stays current";
}

TEST_F(ReportCard, BackReturnsToTheScreenThatOpenedIt) {
    addPlayer(1, "Ann", 1);
    start();
    // One way in and the way out expected for it: the number and mediator name handed to openFrom,
    // the domain the level list was showing, and the screen that Back must bring up.
    struct Case {
        int from;
        std::string opener, shownDomain, back;
    } cases[] = {{1, DOMAIN_MAP, "", DOMAIN_MAP},
                 {2, LEVEL_LIST, "Counting", LEVEL_LIST},
                 // The level list's domain is not in the grade (after a change of grade): the map.
                 {2, LEVEL_LIST, "Place Value", DOMAIN_MAP},
                 {0, zumora::SplashScreenMediator::NAME, "", zumora::SplashScreenMediator::NAME}};
    for (const Case& c : cases) {
        // Screens left over from the turn before are removed first, so that they cannot satisfy
        // the check on where Back leads.
        for (const std::string& name : {DOMAIN_MAP, LEVEL_LIST, std::string(zumora::SplashScreenMediator::NAME)})
            facade->removeMediator(name);
        zumora::ProgressProxy::curMacroLevlName = c.shownDomain;
        zumora::MvcHelper::registerMediator(c.opener, "", false);
        openFrom(c.from, c.opener);
        // These three get values that differ from their resting state (0, -1 and false), so the
        // checks after the tap can tell a real reset from fields that were never touched.
        ReportScreenMediator::screenNumber = 3;
        ReportScreenMediator::lastMacroNumber = 2;
        AppConstants::activityBool = true;
        tapOn(card()->backBtn, 400);
        EXPECT_TRUE(registered(c.back)) << c.from << " " << c.shownDomain;
        EXPECT_FALSE(registered(ReportScreenMediator::NAME));
        EXPECT_EQ(ReportScreenMediator::screenNumber, 0);
        EXPECT_EQ(ReportScreenMediator::lastMacroNumber, -1);
        EXPECT_FALSE(AppConstants::activityBool);
    }
}

TEST_F(ReportCard, AReplayComesBackToItsPageWithItsDomainUnfolded) {
    addPlayer(1, "Ann", 1);
    storePlays(1, 1, gradeOnePlays());
    start();
    openFromHome();
    tapTab(ReportCardView::TOPICS);
    auto topics = card()->topicsTab;
    tapOn(topics->domains[2].button, 300);
    ASSERT_EQ(topics->unfolded, 2);
    auto proxy = std::dynamic_pointer_cast<zumora::ProgressProxy>(facade->retrieveProxy(zumora::ProgressProxy::NAME));
    ASSERT_EQ(topics->levels.size(), proxy->getAllMicroLevels("Addition to 20").size()) << "one row per level";
    // Finds the row by its level name, so the test does not depend on the order of the content.
    // The two ASSERTs after it keep the index in range and make sure that row 0 is a different
    // level, which is then used as the one never played.
    std::size_t doubles = 0;
    while (doubles < topics->levels.size() && topics->levels[doubles].level != "Doubles") ++doubles;
    ASSERT_LT(doubles, topics->levels.size());
    ASSERT_GT(doubles, 0u);
    EXPECT_DOUBLE_EQ(topics->levels[doubles].correctBar->scaleX(), 0.3) << "Doubles, 3 right of 10";
    EXPECT_EQ(topics->levels[0].correctBar->scaleX(), 0) << "never played";
    // Another domain folds this one; a second tap folds it.
    tapOn(topics->domains[0].button, 300);
    EXPECT_EQ(topics->unfolded, 0);
    tapOn(topics->domains[0].button, 300);
    // -1 means that no domain is unfolded, and the holder of the level rows is released with it.
    EXPECT_EQ(topics->unfolded, -1);
    EXPECT_FALSE(topics->levelHolder);

    tapOn(topics->domains[2].button, 300);
    // Kept before the tap so that Back can still be pressed on this same card while it fades out.
    auto leaving = card();
    tapOn(topics->levels[doubles].button, 100);
    // Back, a moment later during the fade, is not heard: the level is played.
    tapOn(leaving->backBtn, 1000);
    EXPECT_FALSE(registered(zumora::SplashScreenMediator::NAME));
    ASSERT_TRUE(registered(LEVEL_LIST)) << "the level list starts the level at once";
    EXPECT_EQ(AppConstants::macroName, "Addition to 20");
    EXPECT_EQ(AppConstants::microName, "Doubles");
    EXPECT_TRUE(AppConstants::activityBool);
    EXPECT_EQ(ReportScreenMediator::screenNumber, ReportCardView::TOPICS);
    // The remembered number is 3 for the domain at index 2, so it must not be used as a row index.
    // Coming back still has to unfold index 2, as checked below.
    EXPECT_EQ(ReportScreenMediator::lastMacroNumber, 3);

    // The game screen brings the child back after the level.
    zumora::MvcHelper::registerMediator(ReportScreenMediator::NAME, LEVEL_LIST);
    settle(1000);
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->currentTab, ReportCardView::TOPICS);
    EXPECT_EQ(card()->heading->text(), "Topics");
    EXPECT_EQ(card()->topicsTab->unfolded, 2);

    // From the log: back on the log.
    tapTab(ReportCardView::ACTIVITY);
    // Row 1 of the log is Count to 20. Its text shows the display name of the domain, but the
    // replay must start with the stored name "Counting", by which the content is looked up.
    tapOn(card()->activityTab->rows[1].playBtn, 1000);
    ASSERT_TRUE(registered(LEVEL_LIST));
    EXPECT_EQ(AppConstants::macroName, "Counting");
    EXPECT_EQ(AppConstants::microName, "Count to 20");
    EXPECT_EQ(ReportScreenMediator::screenNumber, ReportCardView::ACTIVITY);
    // A replay from the log has no domain to unfold, so the 3 left by the earlier replay from
    // Topics must be cleared.
    EXPECT_EQ(ReportScreenMediator::lastMacroNumber, -1);
    zumora::MvcHelper::registerMediator(ReportScreenMediator::NAME, LEVEL_LIST);
    settle(1000);
    EXPECT_EQ(card()->currentTab, ReportCardView::ACTIVITY);

    // Back goes where the card was first opened from and forgets the page.
    tapOn(card()->backBtn, 1000);
    // The card was last brought up from the level list, twice, yet Back leads to the home screen:
    // a return from a replay must not overwrite the opener remembered at first.
    EXPECT_TRUE(registered(zumora::SplashScreenMediator::NAME));
    EXPECT_EQ(ReportScreenMediator::screenNumber, 0);
}

TEST_F(ReportCard, ALevelWhoseNamesHoldAColonIsPlayedByItsOwnNames) {
    addPlayer(1, "Ann", 1);
    // Joined with a colon, as in the button name checked for Counting, these names read "Time:
    // Clocks:Half: Past". Cutting at the first colon would give "Time" and " Clocks:Half: Past", a
    // level that does not exist, so the names cannot be won back from the joined text.
    storePlays(1, 1, json::array({play("Time: Clocks", "Half: Past", 1, 2, 10, "1-1-2026", 0.5, 1)}));
    start();
    openFromHome();
    tapTab(ReportCardView::ACTIVITY);
    ASSERT_EQ(card()->activityTab->rows.size(), 1u);
    tapOn(card()->activityTab->rows[0].playBtn, 1000);
    ASSERT_TRUE(registered(LEVEL_LIST));
    EXPECT_EQ(AppConstants::macroName, "Time: Clocks");
    EXPECT_EQ(AppConstants::microName, "Half: Past");
}

TEST_F(ReportCard, TheRememberedDomainUnfoldsByNameWhereNumbersDisagree) {
    addPlayer(1, "Ann", 1);
    start();
    // A number that names no row of the list, as when a domain without playable levels comes
    // first in the file: the name decides, and an unknown name unfolds nothing.
    ReportScreenMediator::screenNumber = ReportCardView::TOPICS;
    // The page, number and name are set before the card opens, because it chooses its page and
    // unfolds the domain while opening. 40 is beyond the nine rows, so index 7 can only have been
    // found by name.
    ReportScreenMediator::lastMacroNumber = 40;
    ReportScreenMediator::lastMacroName = "Number Line";
    openFrom(0, zumora::SplashScreenMediator::NAME);
    EXPECT_EQ(card()->topicsTab->unfolded, 7);
    ReportScreenMediator::lastMacroName = "Gone";
    openFrom(0, zumora::SplashScreenMediator::NAME);
    EXPECT_EQ(card()->topicsTab->unfolded, -1);
}

TEST_F(ReportCard, TheUniversalEditionChangesTheGradeOnceForOnePick) {
    // Set before the card is built, since the grade area exists only in this edition.
    AppConstants::isUniversal = true;
    addPlayer(1, "Ann", 1);
    // Stored under grade 3 while the child is in grade 1, so the single record found after the
    // pick shows that the new card read the records of the new grade.
    storePlays(1, 3, json::array({play("Any", "Level", 1, 2, 6, "1-2-2026", 0.5, 1)}));
    start();
    openFromHome();
    ASSERT_TRUE(card()->gradeArea);
    tapOn(card()->gradeArea, 1000);
    auto picker = screen()->gradePicker();
    ASSERT_TRUE(picker);
    auto before = card();
    picker->onGradeBoxClicked(3);
    settle(1000);
    EXPECT_FALSE(screen()->gradePicker());
    auto after = card();
    ASSERT_NE(after, before);
    EXPECT_EQ(after->gradeText->text(), "Grade 3");
    EXPECT_EQ(after->grade, 3);
    ASSERT_TRUE(after->playRecords);
    EXPECT_EQ(after->playRecords->size(), 1u);
    // The player record keeps the grade as a number while the session keeps it as text; both have
    // to follow the pick.
    EXPECT_EQ(player(1)->value("grade", json()), json(3));
    EXPECT_EQ(zumora::SessionConstants::GRADE, "3");
    // The picker says it again: nobody listens any more.
    picker->dispatchEventWith(zumora::GradePicker::ON_GRADE_CHANGE);
    // Had the old listener stayed, the repeated event would have built another card and this
    // comparison would fail.
    EXPECT_EQ(card(), after);

    // A cancel leaves the card as it is.
    tapOn(after->gradeArea, 1000);
    ASSERT_TRUE(screen()->gradePicker());
    screen()->gradePicker()->onSideClicked();
    settle(1000);
    EXPECT_FALSE(screen()->gradePicker());
    EXPECT_EQ(card(), after);
}

TEST_F(ReportCard, LeavingTheCardLeavesNothingBehind) {
    addPlayer(1, "Ann", 1);
    // The second child is needed only for the change button, which a card with a single player
    // does not have.
    addPlayer(2, "Ben", 1);
    storePlays(1, 1, gradeOnePlays());
    start();
    // From the domain map (a stand-in that draws nothing), so only the card comes and goes.
    zumora::MvcHelper::registerMediator(DOMAIN_MAP, zumora::SplashScreenMediator::NAME, false);
    settle(1000);
    // The shared overlays (loading screen, transition picture) are made on a first visit.
    openFrom(1, DOMAIN_MAP);
    tapOn(card()->backBtn, 1000);
    // The baseline is taken after one full visit, because objects made once and then kept would
    // otherwise look like leftovers of the second visit.
    auto before = zumora::testing::LiveObjects::now();
    openFrom(1, DOMAIN_MAP);
    tapTab(ReportCardView::TOPICS);
    tapOn(card()->topicsTab->domains[0].button, 50);  // mid-slide
    // No time passes between this tap and Back, so the unfolding, the change of child and the way
    // out overlap. Each must let go of its objects even when it is cut short.
    tapOn(card()->changeBtn, 0);
    tapOn(card()->backBtn, 1000);
    ASSERT_TRUE(registered(DOMAIN_MAP));
    // Gives running fades and delayed releases time to end, so that only objects really kept are
    // counted.
    settle(1000);
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

}  // namespace
