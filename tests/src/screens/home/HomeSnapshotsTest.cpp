#include <gtest/gtest.h>

#include <string>

#include "support/HomeFixture.h"
#include "engine/display/Quad.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "view/components/GradePicker.h"
#include "view/display/starHelper.h"
#include "screens/playerform/PopUpMediator.h"
#include "screens/home/SplashScreenMediator.h"

using zumora::AppConstants;

namespace {

struct Screen {
    int width, height;
    const char* label;
};

// Every state of the home screen, the player form and the grade picker, drawn in each aspect
// class into snapshots/home/ of the build tree for a developer to look at; each also checks
// that its pieces stand inside the screen.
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
    for (const auto& b :
         {view->reportBtn, view->settingsBtn, view->parentBtn, view->feedbackBtn, view->moreGamesBtn, view->gameBtn})
        expectOnScreen(b);
    snapshot(name("home-empty"));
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
    zumora::SplashScreenMediator::gateFactory = [] { return std::make_shared<engine::display::Quad>(10, 10); };
    start(GetParam().width, GetParam().height);
    tapOn(home()->view()->moreGamesBtn, 0);
    home()->openOverlay()->dispatchEventWith(zumora::SplashScreenMediator::ON_SUCCESS);
    ASSERT_TRUE(home()->moreGamesPage()->isOpen());
    snapshot(name("more-games"));
}

INSTANTIATE_TEST_SUITE_P(FourClasses, HomeSnapshots,
                         ::testing::Values(Screen{1024, 768, "4x3"}, Screen{2048, 1536, "4x3hd"},
                                           Screen{1136, 640, "16x9"}, Screen{960, 640, "3x2"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.label); });

}  // namespace
