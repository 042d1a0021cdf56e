/*
 * Checks where an address met inside the promotion page leads, how the page's own address is built
 * from a setting and a grade, and how the page opens and closes over the home screen. The table
 * cases call the static navigation rule alone, without a running game. The last test drives the
 * whole path: button, gate, page, then either a link that leaves the game or a tap beside the
 * page. The site setting and the link opener are shared static state, so they are set before use
 * and put back after each test of the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HomeFixture.h"
#include "engine/core/Settings.h"
#include "engine/device/DeviceInfo.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "model/SessionConstants.h"
#include "screens/moregames/MoreGamesPage.h"
#include "screens/home/SplashScreenMediator.h"
#include "support/GivenTo.h"

using zumora::MoreGamesPage;

namespace {

// With goesOn false and opened null the address is refused outright: the page stays where it is
// and nothing opens outside.
struct NavigationCase {
    const char* name;
    const char* address;
    bool goesOn;
    const char* opened;  // null: nothing opens outside
};

class PageNavigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(PageNavigation, GoesOnInsideOpensOutsideOrIsRefused) {
    const NavigationCase& c = GetParam();
    MoreGamesPage::Navigation n = MoreGamesPage::navigation(c.address);
    EXPECT_EQ(n.goesOn, c.goesOn);
    // Must stop the case on a mismatch, because the optional is dereferenced below whenever an
    // opened address is expected.
    ASSERT_EQ(n.open.has_value(), c.opened != nullptr);
    if (c.opened) {
        EXPECT_EQ(*n.open, c.opened);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MoreGames, PageNavigation,
    ::testing::Values(
        NavigationCase{"WebPageGoesOnInside", "https://games.example/list", true, nullptr},
        NavigationCase{"PlainHttpGoesOnInside", "http://games.example/list", true, nullptr},
        NavigationCase{"FileAddressIsRefused", "file:///etc/passwd", false, nullptr},
        NavigationCase{"ScriptAddressIsRefused", "javascript:alert(1)", false, nullptr},
        NavigationCase{"AppLinkOpensOutsideWithoutItsMarker", "https://store.example/isAppLinkapp?id=7", false,
                       "https://store.example/app?id=7"},
        NavigationCase{"OnlyTheFirstMarkerGoes", "https://a.example/isAppLink/isAppLink", false,
                       "https://a.example//isAppLink"},
        NavigationCase{"AppLinkToAFileOpensNothing", "isAppLinkfile:///home/child", false, nullptr},
        NavigationCase{"AppLinkToAnotherAppOpensNothing", "isAppLinkmarket://details?id=x", false, nullptr}),
    [](const ::testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

class MoreGames : public hometest::HomeRun {
protected:
    void TearDown() override {
        // The opener installed by a test captures a local vector by reference, which is gone by
        // now, so it must not stay installed.
        engine::device::DeviceInfo::setLinkOpener(nullptr);
        engine::core::Settings::reset();
        HomeRun::TearDown();
    }
};

TEST_F(MoreGames, ThePageAddressCarriesTheGradeAndComesOnlyFromASafeSite) {
    engine::core::Settings::set(MoreGamesPage::SITE_SETTING, "https://maker.example/");
    EXPECT_EQ(MoreGamesPage::pageAddress("3"), "https://maker.example/services/crosspromo?gamever=zmor&grade1=3");
    // The grade is percent-encoded, "&" to %26 and "=" to %3D, so it stays one value and cannot
    // add a parameter of its own.
    EXPECT_EQ(MoreGamesPage::pageAddress("3&x=1"),
              "https://maker.example/services/crosspromo?gamever=zmor&grade1=3%26x%3D1");
    engine::core::Settings::set(MoreGamesPage::SITE_SETTING, "http://maker.example");
    EXPECT_FALSE(MoreGamesPage::pageAddress("3"));
}

TEST_F(MoreGames, BehindTheGateThePageOpensAndAClickBesideItClosesIt) {
    std::vector<std::string> opened;
    engine::device::DeviceInfo::setLinkOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::core::Settings::set(MoreGamesPage::SITE_SETTING, "https://maker.example");
    // A plain quad takes the gate's place, so the test dispatches the success event on the overlay
    // itself instead of entering a year.
    zumora::testing::GateFrom::give([] { return std::make_shared<engine::display::Quad>(10, 10); });
    start();
    auto home = facade->retrieveMediator<zumora::SplashScreenMediator>(zumora::SplashScreenMediator::NAME);
    tapOn(home->view()->moreGamesBtn, 0);
    home->openOverlay()->dispatchEventWith(zumora::SplashScreenMediator::ON_SUCCESS);
    auto page = home->moreGamesPage();
    ASSERT_TRUE(page && page->isOpen());
    EXPECT_EQ(page->address(), "https://maker.example/services/crosspromo?gamever=zmor&grade1=" +
                                   zumora::SessionConstants::GRADE);
    EXPECT_FALSE(home->view()->reportBtn->touchable());
    snapshot("more-games-4x3");
    // One link shows both effects: the address without its marker goes to the opener, and the page
    // closes, which gives the home controls back.
    page->navigate("https://store.example/isAppLinkzumora");
    EXPECT_FALSE(page->isOpen());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/zumora"}));
    EXPECT_TRUE(home->view()->reportBtn->touchable());

    tapOn(home->view()->moreGamesBtn, 0);
    home->openOverlay()->dispatchEventWith(zumora::SplashScreenMediator::ON_SUCCESS);
    runner->tap(20, 20);  // on the click catcher, beside the page
    // The page is fetched anew, since the earlier pointer was taken at the first opening.
    EXPECT_FALSE(home->moreGamesPage()->isOpen());
    EXPECT_TRUE(home->view()->reportBtn->touchable());
}

}  // namespace
