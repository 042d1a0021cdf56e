#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/HomeFixture.h"
#include "support/LookChecks.h"
#include "support/ScreenClasses.h"
#include "engine/display/Quad.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "view/components/GradePicker.h"
#include "view/display/starHelper.h"
#include "screens/playerform/PopUpMediator.h"
#include "screens/home/SplashScreenMediator.h"
#include "screens/moregames/MoreGamesPage.h"
#include "support/GivenTo.h"

using zumora::AppConstants;

namespace {

using Screen = testsupport::AspectClass;

// Every state of the home screen, the player form and the grade picker, drawn in each aspect
// class into snapshots/home/ of the build tree for a developer to look at; each also checks
// that its pieces stand inside the screen, and where it matters that they show whole and apart
// as drawn.
class HomeSnapshots : public hometest::HomeRun, public ::testing::WithParamInterface<Screen> {
protected:
    std::string name(const std::string& state) { return state + "-" + GetParam().label; }
    void expectOnScreen(const std::shared_ptr<engine::display::DisplayObject>& object) {
        auto box = object->getBounds(runner->stage().get());
        EXPECT_GE(box.x, -1) << name("");
        EXPECT_GE(box.y, -1) << name("");
        EXPECT_LE(box.x + box.width, AppConstants::DEVICE_WIDTH + 1) << name("");
        EXPECT_LE(box.y + box.height, AppConstants::DEVICE_HEIGHT + 1) << name("");
    }
    void expectApart(const std::shared_ptr<engine::display::DisplayObject>& a,
                     const std::shared_ptr<engine::display::DisplayObject>& b) {
        auto p = a->getBounds(runner->stage().get()), q = b->getBounds(runner->stage().get());
        const bool overlap = p.x + 1 < q.x + q.width && q.x + 1 < p.x + p.width && p.y + 1 < q.y + q.height &&
                             q.y + 1 < p.y + p.height;
        EXPECT_FALSE(overlap) << name("");
    }
    std::shared_ptr<zumora::SplashScreenMediator> home() {
        return facade->retrieveMediator<zumora::SplashScreenMediator>(zumora::SplashScreenMediator::NAME);
    }
    std::shared_ptr<zumora::PopUp> form() {
        auto m = facade->retrieveMediator<zumora::PopUpMediator>(zumora::PopUpMediator::NAME);
        return m ? m->view() : nullptr;
    }
    void addThroughForm(int slot, const std::string& nickname) {
        tapOn(home()->view()->slots[std::size_t(slot - 1)].playArea, 1000);
        ASSERT_TRUE(form());
        runner->type(nickname);
        if (AppConstants::isUniversal) tapOn(form()->gradeBoxes[std::size_t(slot)]);
        tapOn(form()->saveBtn, 100);
        backHome();
        settle(6000);  // the pop bubble's rise and settle
    }
};

TEST_P(HomeSnapshots, HomeWithNoneOneAndTwoPlayers) {
    start(GetParam().width, GetParam().height);
    auto view = home()->view();
    testsupport::Named buttons;
    for (const auto& [what, b] : {std::pair{"report", view->reportBtn}, {"settings", view->settingsBtn},
                                  {"parents", view->parentBtn}, {"feedback", view->feedbackBtn},
                                  {"more games", view->moreGamesBtn}, {"side game", view->gameBtn}}) {
        expectOnScreen(b);
        buttons.emplace_back(name("home-empty") + ": the " + what + " button", b);
    }
    snapshot(name("home-empty"));
    // Each button shows whole, and none is drawn over another.
    testsupport::expectEachShownWhole(*runner, buttons);
    testsupport::expectDrawnApart(*runner, buttons, name("home-empty"));
    tapOn(view->reportBtn, 300);  // the add-player hint
    snapshot(name("home-hint"));
    addThroughForm(1, "Zoë");
    snapshot(name("home-one"));
    addThroughForm(2, "Benjamin");
    snapshot(name("home-two"));
    // Each slot's texts stand on its name plate, the nickname's box wholly below its top edge.
    auto stage = runner->stage().get();
    for (const auto& slot : home()->view()->slots) {
        const auto plate = slot.overlay->getBounds(stage);
        for (const auto& text : {slot.nameText, slot.coinsText, slot.gradeText}) {
            ASSERT_TRUE(text);
            const auto box = text->getBounds(stage);
            EXPECT_GE(box.y + box.height / 2, plate.y) << text->text();
            EXPECT_LE(box.y + box.height / 2, plate.y + plate.height) << text->text();
        }
        EXPECT_GE(slot.nameText->getBounds(stage).y, plate.y - 1) << slot.nameText->text();
    }
    // What the plates say shows whole: the pencil badge or the frame covers none of it.
    testsupport::Named texts;
    for (const auto& slot : home()->view()->slots)
        for (const auto& text : {slot.nameText, slot.coinsText, slot.gradeText})
            if (text && text->visible() && !text->text().empty())
                texts.emplace_back(name("home-two") + ": \"" + text->text() + "\" on its plate", text);
    EXPECT_GE(texts.size(), 4u) << "both nicknames and what goes with them";
    testsupport::expectEachShownWhole(*runner, texts);
}

// Each filled slot shows a pencil badge on its name plate exactly over its edit corner (the
// touch square stays 35 x 35 at (215, 30) of the slot); an empty slot shows none. The badge
// is told by its orange, which nothing else on a slot has.
TEST_P(HomeSnapshots, EditCornerShowsAPencilOnEachFilledSlot) {
    start(GetParam().width, GetParam().height);
    auto stage = runner->stage().get();
    using zumora::starHelper;
    // The orange pixels drawn over the slot: their box and how many.
    auto badgeInk = [&](const zumora::SplashScreen_VC::Slot& slot) {
        struct Ink {
            engine::gfx::Rectangle box;
            int count = 0;
        } ink;
        auto& frame = runner->render();
        const auto area = slot.holder->getBounds(stage);
        double left = 1e9, top = 1e9, right = -1, bottom = -1;
        for (int y = std::max(0, int(area.y)); y < std::min(int(AppConstants::DEVICE_HEIGHT), int(area.bottom()) + 1); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(int(AppConstants::DEVICE_WIDTH), int(area.right()) + 1); ++x) {
                const std::uint32_t argb = frame.pixel(x, y);
                const double r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
                const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
                if (hi < 90 || hi - lo < 0.7 * hi || r != hi || b != lo) continue;
                const double hue = 60 * (g - b) / (hi - lo);
                if (hue < 20 || hue > 33) continue;
                ++ink.count;
                left = std::min(left, double(x)), right = std::max(right, double(x + 1));
                top = std::min(top, double(y)), bottom = std::max(bottom, double(y + 1));
            }
        if (ink.count) ink.box = {left, top, right - left, bottom - top};
        return ink;
    };
    auto expectPencil = [&](std::size_t index, bool filled) {
        const auto& slot = home()->view()->slots[index];
        SCOPED_TRACE(name("slot " + std::to_string(index + 1)));
        // The touch square is the one the home screen has always had.
        const auto square = slot.editCorner->getBounds(slot.holder.get());
        EXPECT_NEAR(square.x, starHelper::getHDXPos(215), 0.01);
        EXPECT_NEAR(square.y, starHelper::getHDYPos(30), 0.01);
        EXPECT_NEAR(square.width, starHelper::getHDXPos(35), 0.01);
        EXPECT_NEAR(square.height, starHelper::getHDYPos(35), 0.01);
        const auto ink = badgeInk(slot);
        if (!filled) {
            EXPECT_EQ(ink.count, 0);
            return;
        }
        const auto corner = slot.editCorner->getBounds(stage);
        EXPECT_GT(ink.count, 0.15 * corner.width * corner.height);
        EXPECT_GE(ink.box.x, corner.x - 1);
        EXPECT_GE(ink.box.y, corner.y - 1);
        EXPECT_LE(ink.box.right(), corner.right() + 1);
        EXPECT_LE(ink.box.bottom(), corner.bottom() + 1);
        const double tolerance = starHelper::getHDXPos(3);
        EXPECT_NEAR(ink.box.x + ink.box.width / 2, corner.x + corner.width / 2, tolerance);
        EXPECT_NEAR(ink.box.y + ink.box.height / 2, corner.y + corner.height / 2, tolerance);
    };
    settle(1000);
    expectPencil(0, false);
    expectPencil(1, false);
    addThroughForm(1, "Zoë");
    expectPencil(0, true);
    expectPencil(1, false);
    addThroughForm(2, "Benjamin");
    expectPencil(0, true);
    expectPencil(1, true);
}

TEST_P(HomeSnapshots, PlayerFormWithTypedTextAndMessage) {
    start(GetParam().width, GetParam().height);
    tapOn(home()->view()->slots[0].playArea, 1000);
    ASSERT_TRUE(form());
    tapOn(form()->saveBtn, 100);
    snapshot(name("form-message"));
    runner->type("Mia Ünal");
    runner->compose("ß");
    expectOnScreen(form()->saveBtn);
    expectOnScreen(form()->backBtn);
    snapshot(name("form-typing"));
}

TEST_P(HomeSnapshots, UniversalFormAndGradePicker) {
    AppConstants::isUniversal = true;
    start(GetParam().width, GetParam().height);
    snapshot(name("home-universal"));
    tapOn(home()->view()->slots[1].playArea, 1000);
    ASSERT_TRUE(form());
    // Each message stands clear of the field it is about, also where the stage is lower.
    tapOn(form()->saveBtn, 100);
    expectApart(form()->message, form()->nameBox);
    snapshot(name("form-universal-name-message"));
    runner->type("Lu");
    tapOn(form()->saveBtn, 100);
    for (const auto& box : form()->gradeBoxes) expectApart(form()->message, box);
    expectOnScreen(form()->message);
    snapshot(name("form-universal-grade-message"));
    tapOn(form()->gradeBoxes[3]);
    for (const auto& box : form()->gradeBoxes) expectOnScreen(box);
    snapshot(name("form-universal"));
    auto picker = zumora::GradePicker::create();
    zumora::starHelper::stageRef->addChild(picker);
    settle(800);
    for (const auto& box : picker->boxes) expectOnScreen(box);
    snapshot(name("grade-picker"));
}

TEST_P(HomeSnapshots, MoreGamesPage) {
    zumora::testing::GateFrom::give([] { return std::make_shared<engine::display::Quad>(10, 10); });
    start(GetParam().width, GetParam().height);
    // The page's viewport, in screen pixels: the design's 1024 x 768 stretched over the screen.
    const double sx = GetParam().width / 1024.0, sy = GetParam().height / 768.0;
    const engine::gfx::Rectangle viewport{zumora::MoreGamesPage::VIEW_X * sx, zumora::MoreGamesPage::VIEW_Y * sy,
                                          zumora::MoreGamesPage::VIEW_WIDTH * sx, zumora::MoreGamesPage::VIEW_HEIGHT * sy};
    const auto homeThere = testsupport::pixelsOf(*runner, viewport);
    tapOn(home()->view()->moreGamesBtn, 0);
    home()->openOverlay()->dispatchEventWith(zumora::SplashScreenMediator::ON_SUCCESS);
    ASSERT_TRUE(home()->moreGamesPage()->isOpen());
    snapshot(name("more-games"));
    // The page covers its viewport: nearly every pixel of it changed, to a light page.
    EXPECT_GT(testsupport::shareChanged(homeThere, testsupport::pixelsOf(*runner, viewport)), 0.9) << name("more-games");
    const auto page = testsupport::meanColour(*runner, viewport);
    EXPECT_GT(std::min({page.r, page.g, page.b}), 200) << name("more-games") << ": the page is not drawn light";
}

INSTANTIATE_TEST_SUITE_P(FourClasses, HomeSnapshots, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
