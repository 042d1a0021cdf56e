#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ParentsFixture.h"
#include "engine/app/Script.h"
#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "support/LiveObjects.h"
#include "support/LookChecks.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "view/display/starHelper.h"

namespace fs = std::filesystem;
using zumora::AppConstants;

namespace {

using Screen = testsupport::AspectClass;

// The grown-ups' side in each aspect class, drawn into snapshots/parents/ of the build tree for
// a developer to look at: the gate, the feedback form, the parents' area, the settings panel and
// its reset dialog. Each also checks that the controls stand inside the screen and, as drawn,
// show whole and apart.
class ParentsSnapshots : public hometest::ParentsRun, public ::testing::WithParamInterface<Screen> {
protected:
    std::string name(const std::string& state) const { return state + "-" + GetParam().label; }
    void shoot(const std::string& state) {
        fs::path dir = testsupport::snapshotsDir("parents");
        fs::create_directories(dir);
        EXPECT_TRUE(runner->snapshot(dir / (name(state) + ".png")));
    }
    void expectOnScreen(const std::shared_ptr<engine::display::DisplayObject>& object) {
        ASSERT_TRUE(object) << name("");
        auto box = object->getBounds(runner->stage().get());
        EXPECT_GE(box.x, -1) << name("");
        EXPECT_GE(box.y, -1) << name("");
        EXPECT_LE(box.x + box.width, AppConstants::DEVICE_WIDTH + 1) << name("");
        EXPECT_LE(box.y + box.height, AppConstants::DEVICE_HEIGHT + 1) << name("");
    }
    // As drawn in the state: each control shows whole and none is drawn over another.
    void expectWholeAndApart(const std::string& state,
                             const std::vector<std::pair<std::string, std::shared_ptr<engine::display::DisplayObject>>>& controls) {
        testsupport::Named named;
        for (const auto& [what, control] : controls) named.emplace_back(name(state) + ": " + what, control);
        testsupport::expectEachShownWhole(*runner, named);
        testsupport::expectDrawnApart(*runner, named, name(state));
    }
};

TEST_P(ParentsSnapshots, GateFeedbackParentsAreaSettingsAndResetDialog) {
    start(GetParam().width, GetParam().height);
    openGate(home()->view()->feedbackBtn);
    enterDigits("19");
    for (const auto& key : gate()->keys) expectOnScreen(key);
    expectOnScreen(gate()->cross);
    shoot("gate");
    {
        std::vector<std::pair<std::string, std::shared_ptr<engine::display::DisplayObject>>> keys;
        for (std::size_t i = 0; i < gate()->keys.size(); ++i) keys.emplace_back("key " + std::to_string(i), gate()->keys[i]);
        keys.emplace_back("cross", gate()->cross);
        expectWholeAndApart("gate", keys);
    }
    enterDigits("85");
    settle(zumora::ParentGate::SLIDE_SECONDS * 1000 + 50);
    settle(zumora::FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
    ASSERT_TRUE(feedback());
    runner->type("parent@mail.example");
    AppConstants::stage->setFocus(feedback()->messageField->txt);
    runner->type("We love the bubbles. Could there be more levels on fractions?");
    expectOnScreen(feedback()->sendBtn);
    expectOnScreen(feedback()->cross);
    shoot("feedback");
    tapOn(feedback()->sendBtn, 100);
    shoot("feedback-thanks");
    settle(3000);

    openParentsArea();
    auto area = parentsArea();
    for (const auto& b : {area->rateBtn, area->recommendBtn, area->likeBtn, area->followBtn, area->subscribeBtn,
                          area->policyBtn, area->creditBtn, area->backBtn})
        expectOnScreen(b);
    shoot("parents-area");
    expectWholeAndApart("parents-area", {{"rate us", area->rateBtn}, {"tell a friend", area->recommendBtn},
                                         {"like us", area->likeBtn}, {"follow us", area->followBtn},
                                         {"subscribe", area->subscribeBtn}, {"privacy policy", area->policyBtn},
                                         {"credits", area->creditBtn}, {"back", area->backBtn}});
    tapOn(area->backBtn, 1500);

    openSettings();
    auto panel = settings()->settingView();
    for (const auto& b : {panel->soundBtn, panel->musicBtn, panel->resetBtn1, panel->resetBtn2})
        expectOnScreen(b);
    expectOnScreen(panel->updateBtn);
    expectOnScreen(panel->backBtn);
    tapOn(panel->musicBtn, 50);
    shoot("settings");
    expectWholeAndApart("settings", {{"sound", panel->soundBtn}, {"music", panel->musicBtn}, {"reset 1", panel->resetBtn1},
                                     {"reset 2", panel->resetBtn2}, {"update", panel->updateBtn}, {"back", panel->backBtn}});
    tapOn(panel->resetBtn1, 300);
    ASSERT_TRUE(panel->dialog);
    expectOnScreen(panel->dialog->yesBtn);
    expectOnScreen(panel->dialog->noBtn);
    shoot("reset-dialog");
    expectWholeAndApart("reset-dialog", {{"yes", panel->dialog->yesBtn}, {"no", panel->dialog->noBtn}});
}

INSTANTIATE_TEST_SUITE_P(Parents, ParentsSnapshots, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

// A grown-up's visit from the home screen as the headless runner's script plays it, by taps at
// design points alone: the parents' area through the gate and back, then the settings panel
// with the music switched off and back.
class ParentsVisit : public hometest::ParentsRun {
protected:
    // The design point at the middle of an object of the GPU stage.
    std::string at(const std::shared_ptr<engine::display::DisplayObject>& object) {
        auto box = object->getBounds(runner->stage().get());
        const double x = zumora::starHelper::getRevXPos(box.x + box.width / 2);
        const double y = zumora::starHelper::getRevYPos(box.y + box.height / 2);
        return std::to_string(x) + " " + std::to_string(y);
    }
    void play(const std::string& lines) {
        std::string why;
        auto script = engine::app::Script::parse(lines, why);
        ASSERT_TRUE(script) << why;
        ASSERT_TRUE(script->run(*runner, why)) << why;
    }
};

TEST_F(ParentsVisit, AScriptedVisitFromHomeLeavesNothingBehind) {
    start(1136, 640);
    // The first visit makes what stays for the run (the fade's picture, the last background
    // shown); a second one adds nothing to it.
    zumora::testing::LiveObjects before;
    for (int visit = 0; visit < 2; ++visit) {
        if (visit == 1) before = zumora::testing::LiveObjects::now();
        play("tap " + at(home()->view()->parentBtn) + "\nwait 1000\n");
        auto g = gate();
        ASSERT_TRUE(g);
        std::string keys;
        for (char d : std::string("1980")) keys += "tap " + at(g->keys[std::size_t(d - '0')]) + "\nwait 50\n";
        g.reset();
        play(keys + "wait 2000\n");
        ASSERT_TRUE(parentsArea());
        play("tap " + at(parentsArea()->backBtn) + "\nwait 1500\n");
        ASSERT_TRUE(registered(zumora::SplashScreenMediator::NAME));
        play("tap " + at(home()->view()->settingsBtn) + "\nwait 1000\n");
        ASSERT_TRUE(settings());
        EXPECT_FALSE(registered(zumora::SplashScreenMediator::NAME));
        play("tap " + at(settings()->settingView()->musicBtn) + "\nwait 100\n");
        EXPECT_EQ(AppConstants::musicFlag, visit == 1);
        play("tap " + at(settings()->settingView()->backBtn) + "\nwait 1000\n");
        EXPECT_FALSE(settings());
        EXPECT_TRUE(registered(zumora::SplashScreenMediator::NAME));
        settle(6000);  // the new home screen's bubbles rise and settle
    }
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

}  // namespace
