#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "support/ParentsFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "frame/ApplicationFacade.h"
#include "view/display/starHelper.h"

using zumora::ParentGate;
using zumora::ParentScreenMediator;

namespace {

struct YearCase {
    const char* name;
    const char* digits;
    bool passes;
};

class GateYears : public hometest::ParentsRun, public ::testing::WithParamInterface<YearCase> {};

// Four digits typed on the keys: a year in the range opens the parents' area once the panel has
// left; any other shakes the panel, clears the entry and leaves the gate open. The run's manual
// clock stands on 14 November 2023, so the years from 1923 to 2005 are the grown-ups'.
TEST_P(GateYears, OnlyAYearInTheRangeOpensTheParentsArea) {
    const YearCase& c = GetParam();
    start();
    // 2023-11-14T22:13:20Z, and no more than a day later.
    ASSERT_GE(runner->clock().epochMs(), 1.7e12);
    ASSERT_LT(runner->clock().epochMs(), 1.7e12 + 86400000);
    openGate(home()->view()->parentBtn);
    auto g = gate();
    const double restX = g->panel->x();
    enterDigits(c.digits);
    EXPECT_EQ(g->isLeaving(), c.passes);
    settle(ParentGate::SLIDE_SECONDS * 1000 + 1000);
    EXPECT_EQ(registered(ParentScreenMediator::NAME), c.passes);
    if (!c.passes) {
        ASSERT_EQ(gate(), g);
        EXPECT_EQ(g->entered(), "");
        EXPECT_EQ(g->entryRow->numChildren(), 0);
        EXPECT_DOUBLE_EQ(g->panel->x(), restX);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gate, GateYears,
    ::testing::Values(YearCase{"HundredYearsAgoPasses", "1923", true},
                      YearCase{"EighteenYearsAgoPasses", "2005", true}, YearCase{"AYearBetweenPasses", "1990", true},
                      YearCase{"HundredAndOneYearsAgoShakes", "1922", false},
                      YearCase{"SeventeenYearsAgoShakes", "2006", false},
                      YearCase{"LeadingZeroReadsAsASmallYear", "0199", false},
                      YearCase{"OneKeyTappedFourTimesShakes", "1111", false},
                      YearCase{"ThisYearShakes", "2023", false}),
    [](const ::testing::TestParamInfo<YearCase>& info) { return std::string(info.param.name); });

// Midday in the middle of a year keeps the local year the same in every time zone.
double midYear(int year) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = 6;
    date.tm_mday = 1;
    date.tm_hour = 12;
    return static_cast<double>(timegm(&date)) * 1000;
}

TEST(GateRule, RegressionTheRangeMovesWithTheDateAndItsBoundsAreSettings) {
    struct Case {
        int today;
        int first;
        int last;
    } cases[] = {{2026, 1926, 2008}, {2040, 1940, 2022}, {2100, 2000, 2082}};
    for (const Case& c : cases) {
        engine::core::ScopedClock clock(std::make_shared<engine::core::ManualClock>(midYear(c.today)));
        EXPECT_EQ(ParentGate::acceptedYears(), std::make_pair(c.first, c.last)) << c.today;
        EXPECT_TRUE(ParentGate::isAcceptedYear(std::to_string(c.first))) << c.today;
        EXPECT_TRUE(ParentGate::isAcceptedYear(std::to_string(c.last))) << c.today;
        EXPECT_FALSE(ParentGate::isAcceptedYear(std::to_string(c.first - 1))) << c.today;
        EXPECT_FALSE(ParentGate::isAcceptedYear(std::to_string(c.last + 1))) << c.today;
    }
}

TEST(GateRule, OnlyFourDigitsAreEverAYearAndTheBoundsAreSettings) {
    engine::core::ScopedClock clock(std::make_shared<engine::core::ManualClock>(midYear(2026)));
    EXPECT_FALSE(ParentGate::isAcceptedYear("195"));
    EXPECT_FALSE(ParentGate::isAcceptedYear("19500"));
    EXPECT_FALSE(ParentGate::isAcceptedYear("19a5"));
    EXPECT_FALSE(ParentGate::isAcceptedYear("-950"));
    EXPECT_TRUE(ParentGate::isAcceptedYear("1960"));
    engine::core::Settings::set(ParentGate::FIRST_YEAR_SETTING, "1930");
    EXPECT_FALSE(ParentGate::isAcceptedYear("1929"));
    EXPECT_TRUE(ParentGate::isAcceptedYear("2008"));   // the other bound still follows the date
    EXPECT_FALSE(ParentGate::isAcceptedYear("2009"));
    engine::core::Settings::set(ParentGate::LAST_YEAR_SETTING, "2010");
    EXPECT_TRUE(ParentGate::isAcceptedYear("2010"));
    EXPECT_FALSE(ParentGate::isAcceptedYear("2011"));
    // A bound that does not read as a number keeps its default.
    engine::core::Settings::set(ParentGate::LAST_YEAR_SETTING, "soon");
    EXPECT_FALSE(ParentGate::isAcceptedYear("2010"));
    EXPECT_TRUE(ParentGate::isAcceptedYear("2008"));
    engine::core::Settings::reset();
}

class Gate : public hometest::ParentsRun {};

// A child tapping around: twenty wrong years one after the other, digits tapped during the
// shakes included, never get past the gate, and it stays ready for the next try.
TEST_F(Gate, TwentyWrongYearsLeaveItOpenAndEmpty) {
    start();
    openGate(home()->view()->parentBtn);
    auto g = gate();
    for (int attempt = 0; attempt < 20; ++attempt) {
        enterDigits(std::to_string(2006 + attempt));  // the years after the youngest grown-ups
        enterDigits("19");  // tapped while the panel shakes: shown, then cleared with the rest
        settle(3 * ParentGate::SHAKE_SECONDS * 1000 + 50);
        ASSERT_EQ(g->entered(), "") << attempt;
    }
    EXPECT_FALSE(g->isLeaving());
    EXPECT_FALSE(registered(ParentScreenMediator::NAME));
    // A right year still works afterwards.
    enterDigits("1970");
    settle(ParentGate::SLIDE_SECONDS * 1000 + 1000);
    EXPECT_TRUE(registered(ParentScreenMediator::NAME));
}

// The cross closes the gate whatever was entered; after that first outcome neither the keys nor
// the cross do anything, and the home screen's controls come back.
TEST_F(Gate, TheCrossClosesWithoutATestAndIsTheOnlyOutcome) {
    start();
    // A gate of its own, its outcomes counted (the home screen closes its gate at the first).
    auto g = ParentGate::create();
    std::map<std::string, int> seen;
    for (const char* type : {ParentGate::ON_CROSS, ParentGate::ON_SUCCESS})
        g->addEventListener(type, [&seen, type](engine::display::Event&) { ++seen[type]; });
    zumora::starHelper::stageRef->addChild(g);
    settle(ParentGate::SLIDE_SECONDS * 1000 + 50);
    for (char d : std::string("197")) tapOn(g->keys[std::size_t(d - '0')], 20);
    tapOn(g->cross, 20);
    tapOn(g->keys[5], 20);  // the fourth digit of a year that would pass, while the panel leaves
    g->onCross();
    EXPECT_EQ(g->entered(), "197");
    settle(ParentGate::SLIDE_SECONDS * 1000 + 1000);
    EXPECT_EQ(seen[ParentGate::ON_CROSS], 1);
    EXPECT_EQ(seen[ParentGate::ON_SUCCESS], 0);
    g->removeFromParent(true);

    // Through the home screen: nothing opens, the controls come back, and the next entry makes
    // a new, empty gate.
    openGate(home()->view()->parentBtn);
    auto first = gate();
    enterDigits("19");
    tapOn(first->cross, ParentGate::SLIDE_SECONDS * 1000 + 1000);
    EXPECT_FALSE(registered(ParentScreenMediator::NAME));
    EXPECT_FALSE(home()->openOverlay());
    EXPECT_TRUE(home()->view()->reportBtn->touchable());
    openGate(home()->view()->parentBtn);
    EXPECT_NE(gate(), first);
    EXPECT_EQ(gate()->entered(), "");
}

// The digits of the entry row stand closer after a 1 or a 7 and wider after a 0 or a 4.
TEST_F(Gate, TheEntryRowSpacesEachDigitByItsWidth) {
    start();
    openGate(home()->view()->parentBtn);
    auto g = gate();
    enterDigits("041");
    ASSERT_EQ(g->entryRow->numChildren(), 3);
    const double hd = zumora::starHelper::getHDXPos(1);
    EXPECT_DOUBLE_EQ(g->entryRow->getChildAt(0)->x(), 0);
    EXPECT_DOUBLE_EQ(g->entryRow->getChildAt(1)->x(), 48 * hd);
    EXPECT_DOUBLE_EQ(g->entryRow->getChildAt(2)->x(), (48 + 43) * hd);
    EXPECT_DOUBLE_EQ(ParentGate::digitAdvance(7), 35);
    EXPECT_DOUBLE_EQ(ParentGate::digitAdvance(5), 38);
}

// While the gate stands, its backdrop takes every touch: the home screen beneath gets none.
TEST_F(Gate, TheBackdropSwallowsTouchesMeantForTheHomeScreen) {
    start();
    openGate(home()->view()->parentBtn);
    home()->addListeners();  // only the backdrop stands between the child and the controls
    tapOn(home()->view()->settingsBtn, 500);
    tapOn(home()->view()->slots[0].playArea, 500);
    EXPECT_FALSE(registered(zumora::SplashScreenMediator::SETTINGS));
    EXPECT_FALSE(registered(zumora::SplashScreenMediator::PLAYER_FORM));
    EXPECT_TRUE(gate());
}

}  // namespace
