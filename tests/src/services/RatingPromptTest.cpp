/*
 * Checks that a rating prompt hands its texts and conditions to the rating service, counts
 * launches when the app is activated, and turns the service's answers into analytics events and a
 * place on or off the display root. The fixture installs a fake rating service and a local
 * analytics journal. Tests then play the service by emitting answers, or the app by dispatching
 * activation events on a shared dispatcher.
 */
#include <gtest/gtest.h>

#include "NetServicesFixture.h"
#include "engine/device/RatingService.h"
#include "engine/device/SessionAnalytics.h"
#include "engine/display/Event.h"
#include "engine/display/EventDispatcher.h"
#include "fakes/FakeRatingService.h"
#include "services/backend/BackendHelper.h"
#include "services/rateus/RatingPrompt.h"

using namespace zumora;
using zumora::fakes::FakeRatingService;

namespace {

class RatingPromptTest : public zumora::testing::NetServicesTest {
protected:
    std::shared_ptr<FakeRatingService> rating = std::make_shared<FakeRatingService>();
    std::shared_ptr<engine::device::LocalSessionAnalytics> analytics =
        std::make_shared<engine::device::LocalSessionAnalytics>();
    std::shared_ptr<engine::display::EventDispatcher> app = std::make_shared<engine::display::EventDispatcher>();
    std::shared_ptr<engine::display::DisplayObjectContainer> root =
        std::make_shared<engine::display::DisplayObjectContainer>();
    void SetUp() override {
        NetServicesTest::SetUp();
        engine::device::RatingService::install(rating);
        engine::device::SessionAnalytics::install(analytics);
        // The prompt hears activations through this dispatcher, so it must be in place before
        // made() is called.
        BackendHelper::application = app;
    }
    // Both the returned pointer and the root hold the prompt, so it is destroyed only after both
    // have let go.
    std::shared_ptr<RatingPrompt> made() {
        auto prompt = RatingPrompt::create();
        root->addChild(prompt);
        return prompt;
    }
    // Takes the first argument of each analytics call as the event name; at(0) throws if a call
    // has no arguments.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& call : analytics->journal().calls()) out.push_back(call.args.at(0));
        return out;
    }
};

TEST_F(RatingPromptTest, CreationArmsThePromptWithItsSettingsAndTestModeOn) {
    // The store id is set before made(), since the prompt passes it to the service while it is
    // being created.
    engine::core::Settings::set(RatingPrompt::STORE_ID_SETTING, "store-42");
    auto prompt = made();
    EXPECT_EQ(rating->created.appId, "store-42");
    EXPECT_EQ(rating->created.title, "Rate This App");
    EXPECT_EQ(rating->created.message, "If you like this app, please rate it!");
    EXPECT_EQ(rating->created.rateLabel, "Rate Now");
    EXPECT_EQ(rating->created.laterLabel, "Ask Me Later");
    EXPECT_EQ(rating->created.neverLabel, "Don't ask again");
    EXPECT_EQ(rating->created.conditions[0], 3);
    EXPECT_EQ(rating->created.conditions[1], 3);
    EXPECT_EQ(rating->created.conditions[2], 0);
    ASSERT_TRUE(rating->journal.last("setTestMode"));
    EXPECT_EQ(rating->journal.last("setTestMode")->args, std::vector<std::string>{"on"});
    EXPECT_EQ(prompt->numChildren(), 1);
}

TEST_F(RatingPromptTest, TestModeIsASettingThatDefaultsToOn) {
    engine::core::Settings::set(RatingPrompt::TEST_MODE_SETTING, "0");
    auto prompt = made();
    EXPECT_EQ(rating->journal.last("setTestMode")->args, std::vector<std::string>{"off"});
}

TEST_F(RatingPromptTest, EveryActivationCountsALaunch) {
    auto prompt = made();
    engine::display::Event activate(engine::display::Event::ACTIVATE);
    app->dispatchEvent(activate);
    app->dispatchEvent(activate);
    int launches = 0;
    // The comparison gives a bool, which adds 1 for an onLaunch call and 0 for other calls.
    for (const auto& call : rating->journal.calls()) launches += call.operation == "onLaunch";
    EXPECT_EQ(launches, 2);
    // Both owners must release the prompt. If the dispatcher's listener kept it alive, the third
    // activation would raise the count to 3.
    prompt.reset();
    root->removeChildren();
    app->dispatchEvent(activate);  // a prompt that is gone listens no more
    launches = 0;
    for (const auto& call : rating->journal.calls()) launches += call.operation == "onLaunch";
    EXPECT_EQ(launches, 2);
}

TEST_F(RatingPromptTest, AnswersAreReportedAndTakeThePromptOffTheRoot) {
    auto prompt = made();
    rating->emitShown();
    EXPECT_EQ(prompt->parent(), root);
    rating->emitLater();
    EXPECT_EQ(prompt->parent(), nullptr);
    // Being shown again puts the same prompt back on the root, so an answer does not end its use.
    rating->emitShown();
    EXPECT_EQ(prompt->parent(), root);
    rating->emitRate();
    rating->emitShown();
    rating->emitDeclined();
    rating->emitNotShownOffline();
    EXPECT_EQ(prompt->parent(), nullptr);
    // Seven signals were emitted but six events are expected: the offline one reports nothing. The
    // order also shows that each answer follows its own opening.
    EXPECT_EQ(events(), (std::vector<std::string>{"RatingPrompt-Opened", "RatingPrompt-NotNowClicked",
                                                  "RatingPrompt-Opened", "RatingPrompt-RateItClicked",
                                                  "RatingPrompt-Opened", "RatingPrompt-DontAskAgainClicked"}));
}

TEST_F(RatingPromptTest, AskedPromptCarriesItsOwnMessage) {
    auto prompt = made();
    prompt->showRatingDialog();
    ASSERT_TRUE(rating->journal.last("showNow"));
    // The title is the one used at creation, but the message differs from the one the automatic
    // prompt was armed with.
    EXPECT_EQ(rating->journal.last("showNow")->args,
              (std::vector<std::string>{"Rate This App", "Please rate my app if you like it!"}));
}

TEST_F(RatingPromptTest, WithoutTheExtensionNothingIsEverShown) {
    // Must be set before creation, because creating a prompt already calls the service to set the
    // test mode.
    rating->supported = false;
    auto prompt = made();
    prompt->showRatingDialog();
    engine::display::Event activate(engine::display::Event::ACTIVATE);
    app->dispatchEvent(activate);
    // An empty journal covers creation, the asked dialog and the activation at once.
    EXPECT_TRUE(rating->journal.calls().empty());
    EXPECT_EQ(prompt->numChildren(), 1);
}

}  // namespace
