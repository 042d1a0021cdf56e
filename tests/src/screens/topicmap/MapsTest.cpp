/*
 * Checks the domain map and the level list in two ways. Some cases build a view straight from
 * generated JSON records and read its pager and icons; others register a mediator, tap an icon and
 * move the runner's time on until the next screen has taken over. The screens pass the choice
 * along in static fields of ProgressProxy and AppConstants, so a case that enters in the middle
 * sets those fields before it registers the mediator. Cases that tap let the screen's entry run
 * out first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/LevelEndFixture.h"
#include "engine/display/Stage.h"
#include "screens/topicmap/MacroLevelScreen_VC.h"
#include "screens/topicmap/MacrolevelScreenMediator.h"
#include "screens/levellist/MicroLevelScreen_VC.h"
#include "screens/levellist/MicrolevelScreenMediator.h"
#include "screens/home/SplashScreenMediator.h"
#include "view/components/GradePicker.h"

namespace zumora::testing {
namespace {

using json = nlohmann::json;

// The maps over the fixture grade (player 1's copy loaded), with the real domain map and level
// list; the other screens are stand-ins.
class Maps : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        ScreenRegistry::addScreenClass<MacrolevelScreenMediator>(MacrolevelScreenMediator::NAME);
        ScreenRegistry::addScreenClass<MicrolevelScreenMediator>(MicrolevelScreenMediator::NAME);
        // Later cases take this mediator's presence as the sign that a level was started, so none
        // may be registered beforehand.
        facade->removeMediator(GameScreenMediator::NAME);
        // Both views open on the page remembered here, so a page left over from another case would
        // change what is shown first.
        AppConstants::curMacroScreen = AppConstants::curMicroScreen = 0;
    }
    // Every record gets the same starText and status. Names count from 0, but in the view icon 0
    // is the recommended one, so "D0" stands at icons[1].
    static json domains(int n, const std::string& starText = "0/1", const std::string& status = "unlocked") {
        json records = json::array();
        for (int i = 0; i < n; ++i)
            records.push_back({{"name", "D" + std::to_string(i)}, {"disp", "Dom " + std::to_string(i)},
                               {"lockStatus", status}, {"starText", starText}});
        return records;
    }
    static json levels(int n) {
        json records = json::array();
        for (int i = 0; i < n; ++i)
            records.push_back({{"name", "L" + std::to_string(i)}, {"stars", 0}, {"score", 0}, {"lockStatus", "unlocked"}});
        return records;
    }
    std::shared_ptr<MacrolevelScreenMediator> map() {
        return facade->retrieveMediator<MacrolevelScreenMediator>(MacrolevelScreenMediator::NAME);
    }
    std::shared_ptr<MicrolevelScreenMediator> list() {
        return facade->retrieveMediator<MicrolevelScreenMediator>(MicrolevelScreenMediator::NAME);
    }
    // Taps the middle of the object's bounds as seen from the stage, so the object must already be
    // on the stage and at rest where it is to be hit. The optional ms then lets the reaction run.
    void tapOn(const std::shared_ptr<engine::display::DisplayObject>& object, double ms = 0) {
        auto box = object->getBounds(runner.stage().get());
        runner.tap(box.x + box.width / 2, box.y + box.height / 2);
        runner.advance(ms);
    }
    // The page an icon stands on, by its place in the layer.
    static int pageOf(const std::shared_ptr<engine::display::DisplayObject>& icon) {
        // floor, not a plain cast, keeps an icon left of the first page apart: x = -10 gives page
        // -1, where a cast would give 0. An icon at one and a half device widths is on page 1.
        return int(std::floor(icon->x() / AppConstants::DEVICE_WIDTH));
    }
};

// The recommended icon takes one of the six slots of the first page, so pages are (domains + 1) /
// 6 rounded up: 5 domains fill 6 slots on one page, 11 fill 12 on two, and 12 need 13 and thus a
// third.
TEST_F(Maps, DomainPagesCountTheRecommendedSlot) {
    struct Case {
        int domains, pages;
        std::vector<int> lastPage;  // the domains (1-based) on the last page
    };
    for (const Case& c : std::vector<Case>{{5, 1, {1, 2, 3, 4, 5}}, {6, 2, {6}}, {10, 2, {6, 7, 8, 9, 10}},
                                           {11, 2, {6, 7, 8, 9, 10, 11}}, {12, 3, {12}}}) {
        AppConstants::curMacroScreen = 0;
        auto view = MacroLevelScreen_VC::create(domains(c.domains));
        EXPECT_EQ(view->pager->maxScreen + 1, c.pages) << c.domains;
        // Arrows and dots exist only when there is somewhere to page to; with one page the dots
        // are 0, not 1.
        EXPECT_EQ(bool(view->pager->leftArrow), c.pages > 1) << c.domains;
        EXPECT_EQ(view->pager->dots.size(), c.pages > 1 ? std::size_t(c.pages) : 0u) << c.domains;
        std::vector<int> last;
        for (int k = 1; k <= c.domains; ++k)
            if (pageOf(view->icons[std::size_t(k)]) == c.pages - 1) last.push_back(k);
        EXPECT_EQ(last, c.lastPage) << c.domains;
        EXPECT_TRUE(view->icons[0]->recommended);
        view->remove();
    }
}

TEST_F(Maps, MasteryShowsAsAPercentFillAndWave) {
    struct Case {
        const char* starText;
        const char* percent;
        bool wave;
    };
    // The wave starts between 4 and 5 percent. A total of 0 must give 0 instead of a division by
    // zero, and 5/2, which would be 250 percent, is held at 100.
    for (const Case& c : std::vector<Case>{{"0/3", "0#", false}, {"0.05/1", "5#", true}, {"0.04/1", "4#", false},
                                           {"0/0", "0#", false}, {"5/2", "100#", true}}) {
        auto view = MacroLevelScreen_VC::create(domains(1, c.starText));
        const auto& icon = view->icons[1]->macroBtn;
        ASSERT_TRUE(icon->percentTxt) << c.starText;
        EXPECT_EQ(icon->percentTxt->text(), c.percent) << c.starText;
        EXPECT_EQ(icon->wave->visible(), c.wave) << c.starText;
        view->remove();
    }
    // A locked domain shows neither name nor percentage.
    auto view = MacroLevelScreen_VC::create(domains(1, "1/1", "locked"));
    EXPECT_FALSE(view->icons[1]->macroBtn->percentTxt);
    EXPECT_FALSE(view->icons[1]->macroBtn->domainTxt);
    view->remove();
}

TEST_F(Maps, TheFirstDomainTappedIsTheOneOpenedEvenLocked) {
    MvcHelper::registerMediator(MacrolevelScreenMediator::NAME);
    ASSERT_TRUE(map() && map()->mapView());
    runner.advance(1000);
    // This copy keeps the icons alive and within reach while the map goes away beneath them.
    auto icons = map()->mapView()->icons;
    ASSERT_GE(icons.size(), 3u);
    // "Measurement" has no playable level: the fixture's domains are Addition, Subtraction, Shapes.
    tapOn(icons[2]);  // Subtraction, locked
    // This tap comes while the map is already leaving for Subtraction and must not replace that
    // choice.
    tapOn(icons[1]);
    runner.advance(600);
    EXPECT_EQ(ProgressProxy::curMacroLevlName, "Subtraction");
    ASSERT_TRUE(list());
    EXPECT_FALSE(map());
}

TEST_F(Maps, BackGoesHomeAndTheMapLeavesOnTheNextTurn) {
    MvcHelper::registerMediator(MacrolevelScreenMediator::NAME);
    runner.advance(300);
    tapOn(map()->mapView()->backBtn);  // before 600 ms the back button does not answer yet
    EXPECT_FALSE(map()->mapView()->leaving());
    runner.advance(400);
    tapOn(map()->mapView()->backBtn);
    tapOn(map()->mapView()->icons[1]);  // after the first exit tap nothing answers
    EXPECT_EQ(ProgressProxy::curMacroLevlName, ADD);  // as the fixture set it
    // The home screen is not there 550 ms after the accepted tap, but is after another 100; the
    // map itself is expected gone one frame later.
    runner.advance(550);
    EXPECT_FALSE(facade->hasMediator(SplashScreenMediator::NAME));
    runner.advance(100);
    EXPECT_TRUE(facade->hasMediator(SplashScreenMediator::NAME));
    EXPECT_EQ(AppConstants::prevMediator, MacrolevelScreenMediator::NAME);
    runner.frame();
    EXPECT_FALSE(map());
    EXPECT_FALSE(list());
}

TEST_F(Maps, AGradeChosenOnTheMapReloadsTheMapOnce) {
    AppConstants::isUniversal = true;
    // The stored grade differs from the one picked below, so the change to 1 can be seen both in
    // the session and on disk.
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1,
                            json{{"name", "Ada"}, {"SID", "17"}, {"grade", 4}});
    MvcHelper::registerMediator(MacrolevelScreenMediator::NAME);
    runner.advance(1000);
    // Holding the old mediator keeps its address in use, so the later comparison with the new one
    // cannot be fooled by a reused address.
    auto first = map();
    first->mapView()->dispatchEventWith(std::string(MacroLevelScreen_VC::GRADE_CHANGE));
    auto picker = first->gradePicker();
    ASSERT_TRUE(picker);
    picker->onGradeBoxClicked(1);
    runner.advance(1000);
    // A second report of the same picker changes nothing more.
    picker->dispatchEventWith(GradePicker::ON_GRADE_CHANGE);
    auto again = map();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->gradePicker());
    EXPECT_EQ(SessionConstants::GRADE, "1");
    EXPECT_EQ(storedOnDisk(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1)["grade"], 1);
    EXPECT_TRUE(again->mapView());
    // Time for a second reload to show itself: the same mediator must still stand afterwards.
    runner.advance(100);
    EXPECT_EQ(map(), again);
    AppConstants::isUniversal = AppConstants::CURRENT_APP == "ZUMORA_UNIVERSAL";
}

TEST_F(Maps, ASwipeDuringASlideChangesNothing) {
    AppConstants::curMacroScreen = 0;
    // Twelve domains and the recommended icon make 13 slots, hence three pages with indexes 0 to
    // 2.
    auto view = MacroLevelScreen_VC::create(domains(12));
    view->pager->next();
    view->pager->next();  // during the slide: ignored
    // The page number moves as soon as the slide begins, not when it ends, so it already reads 1
    // here; a second accepted call would have made it 2.
    EXPECT_EQ(view->pager->curScreen, 1);
    runner.advance(500);
    view->pager->next();
    runner.advance(500);
    EXPECT_EQ(view->pager->curScreen, 2);
    EXPECT_EQ(AppConstants::curMacroScreen, 2);
    view->pager->next();  // the last page
    EXPECT_EQ(view->pager->curScreen, 2);
    view->remove();
    // A remembered page the grade does not have opens the first.
    AppConstants::curMacroScreen = 5;
    // Three domains fit on one page, so the remembered 5 is out of range. The fallback is also
    // written back to AppConstants, not just used by the view.
    view = MacroLevelScreen_VC::create(domains(3));
    EXPECT_EQ(view->pager->curScreen, 0);
    EXPECT_EQ(AppConstants::curMacroScreen, 0);
    view->remove();
}

// The list has no recommended slot, so pages are levels / 4 rounded up: 4 give one, 5 give two and
// 10 give three, with the last icon on the last page.
TEST_F(Maps, LevelPagesHoldFourAndPageOnlyAboveFour) {
    struct Case {
        int levels, pages;
    };
    for (const Case& c : std::vector<Case>{{4, 1}, {5, 2}, {10, 3}}) {
        AppConstants::curMicroScreen = 0;
        auto view = MicroLevelScreen_VC::create(levels(c.levels));
        EXPECT_EQ(view->pager->maxScreen + 1, c.pages) << c.levels;
        EXPECT_EQ(bool(view->pager->leftArrow), c.pages > 1) << c.levels;
        EXPECT_EQ(pageOf(view->icons.back()), c.pages - 1) << c.levels;
        view->remove();
    }
}

TEST_F(Maps, ALevelsBarFollowsItsScoreAndALockedLevelIgnoresTaps) {
    json records = json::array({{{"name", "a"}, {"score", 0}, {"lockStatus", "unlocked"}},
                                {{"name", "b"}, {"score", 0.5}, {"lockStatus", "unlocked"}},
                                {{"name", "c"}, {"score", 0.72}, {"lockStatus", "unlocked"}},
                                {{"name", "d"}, {"score", 0.9}, {"lockStatus", "locked"}}});
    auto view = MicroLevelScreen_VC::create(records);
    auto fullWidth = [](const std::shared_ptr<MicroIconView>& icon) { return icon->fill->scaleX(); };
    // The third bar serves as the measure, so the case does not depend on the absolute scale of a
    // full bar.
    const double unit = view->icons[2]->fill->scaleX();  // full
    EXPECT_NEAR(fullWidth(view->icons[0]), 0, 1e-9);
    // The bar is not simply score against the 0.72 of the full one: that would give 0.694, while
    // two thirds is expected.
    EXPECT_NEAR(fullWidth(view->icons[1]) / unit, 2.0 / 3, 1e-6);
    EXPECT_EQ(view->icons[2]->fill->color(), 0x90CC65u);
    // A locked level has no bar even with a score of 0.9, so fill is null and must not be read.
    EXPECT_FALSE(view->icons[3]->fill);
    EXPECT_FALSE(view->icons[3]->domainTxt);
    int pressed = 0;
    view->addEventListener(std::string(MicroLevelScreen_VC::MICROLEVEL_PRESSED), [&pressed](engine::display::Event&) { ++pressed; });
    // Taps travel through the stage, so unlike the cases that only read a view, this one has to
    // put it there.
    runner.stage()->addChild(view);
    runner.advance(1000);
    tapOn(view->icons[3]);
    EXPECT_EQ(pressed, 0);
    tapOn(view->icons[0]);
    EXPECT_EQ(pressed, 1);
    view->remove();
}

TEST_F(Maps, ATappedLevelStartsOnceAndTheGameScreenFollows) {
    // Entering the list without the map means naming the domain here, as the list takes it from
    // ProgressProxy.
    ProgressProxy::curMacroLevlName = ADD;
    ProgressProxy::curMacroDispName = "Addition";
    MvcHelper::registerMediator(MicrolevelScreenMediator::NAME);
    ASSERT_TRUE(list() && list()->listView());
    runner.advance(1000);
    auto icons = list()->listView()->icons;
    ASSERT_GE(icons.size(), 2u);
    EXPECT_EQ(icons[0]->microname, FIRST);
    tapOn(icons[0]);
    tapOn(icons[1]);  // during the slide: nothing
    runner.advance(600);
    EXPECT_EQ(ProgressProxy::curMicroLevlName, FIRST);
    EXPECT_TRUE(facade->hasMediator(GameScreenMediator::NAME));
    EXPECT_FALSE(list());
}

TEST_F(Maps, ALevelThatCannotBePlayedBringsTheChildBackToAScreenThatAnswers) {
    ProgressProxy::curMacroLevlName = ADD;
    ProgressProxy::curMacroDispName = "Addition";
    // From the list: the list stands again.
    sources->text = "not a level";
    MvcHelper::registerMediator(MicrolevelScreenMediator::NAME);
    runner.advance(1000);
    // The level text is unreadable, so the start fails after the tap; 600 ms cover the slide out
    // and the return of the list.
    tapOn(list()->listView()->icons[0], 600);
    ASSERT_TRUE(list());
    EXPECT_TRUE(list()->listView());
    EXPECT_FALSE(facade->hasMediator(GameScreenMediator::NAME));
    // A direct start (the recommended level): the domain map.
    AppConstants::recoLevel = true;
    AppConstants::macroName = ADD;
    AppConstants::microName = FIRST;
    MvcHelper::registerMediator(MicrolevelScreenMediator::NAME);
    EXPECT_TRUE(map());
    // A flag left set would send the next visit to the list straight into the same level again.
    EXPECT_FALSE(AppConstants::recoLevel);
}

TEST_F(Maps, AReplayOfAnotherDomainsLevelTakesThatDomainsTitle) {
    // The old title is set on purpose: the replay has to look up "Subtract", the display title,
    // which differs from the domain's name "Subtraction".
    ProgressProxy::curMacroDispName = "Addition";
    AppConstants::activityBool = true;
    AppConstants::macroName = "Subtraction";
    AppConstants::microName = "Take Away";
    MvcHelper::registerMediator(MicrolevelScreenMediator::NAME);
    EXPECT_EQ(ProgressProxy::curMacroLevlName, "Subtraction");
    EXPECT_EQ(ProgressProxy::curMicroLevlName, "Take Away");
    EXPECT_EQ(ProgressProxy::curMacroDispName, "Subtract");
    EXPECT_TRUE(facade->hasMediator(GameScreenMediator::NAME));
}

TEST_F(Maps, ADomainTheGradeLacksOpensTheMap) {
    // The fixture's grade has no such domain, so there is nothing to list and registering ends on
    // the map at once.
    ProgressProxy::curMacroLevlName = "Fractions";
    MvcHelper::registerMediator(MicrolevelScreenMediator::NAME);
    EXPECT_TRUE(map());
    EXPECT_FALSE(list());
}

TEST_F(Maps, TheRecommendedIconStartsItsLevelWithoutTheList) {
    MvcHelper::registerMediator(MacrolevelScreenMediator::NAME);
    runner.advance(1000);
    tapOn(map()->mapView()->icons[0]);
    runner.advance(400);  // the transition's fade
    EXPECT_TRUE(AppConstants::recoLevel);
    EXPECT_EQ(ProgressProxy::curMacroLevlName, AppConstants::macroName);
    // The comparison above would also hold for two empty names; this rules that out.
    EXPECT_FALSE(AppConstants::macroName.empty());
    EXPECT_TRUE(facade->hasMediator(GameScreenMediator::NAME));
}

}  // namespace
}  // namespace zumora::testing
