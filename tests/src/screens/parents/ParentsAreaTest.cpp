#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ParentsFixture.h"
#include "engine/core/Settings.h"
#include "engine/device/RatingService.h"
#include "fakes/FakeRatingService.h"
#include "services/rateus/RatingPrompt.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "services/RunServices.h"

using zumora::ParentView;
using zumora::SplashScreenMediator;

namespace {

class ParentsArea : public hometest::ParentsRun {
protected:
    void SetUp() override {
        ParentsRun::SetUp();
        engine::core::Settings::set(ParentView::SITE_SETTING, "https://maker.example/");
        engine::core::Settings::set(ParentView::LIKE_PAGE_SETTING, "https://social.example/zumora");
        engine::core::Settings::set(ParentView::FOLLOW_PAGE_SETTING, "https://birds.example/zumora");
    }
    std::vector<std::string> deviceEventsNamed(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& call : analytics().journal().calls())
            if (call.operation == "event" && !call.args.empty() && call.args[0].rfind(prefix, 0) == 0)
                names.push_back(call.args[0]);
        return names;
    }
};

// Each button sends its device event and opens its page outside the game through the link
// opener; the mail to a friend carries its subject and body encoded as a mail link needs.
TEST_F(ParentsArea, EachLinkOpensItsPageOutsideThroughTheOpener) {
    start();
    openParentsArea();
    auto area = parentsArea();
    for (const auto& button : {area->recommendBtn, area->likeBtn, area->followBtn, area->policyBtn, area->creditBtn})
        tapOn(button, 50);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "mailto:?subject=Recommended%20App%3A%20Zumora&body=Hey%21%0A%0AI%20liked%20Zumora%20and%20I%20"
                          "think%20you%20would%20too.%20Check%20it%20out%20at%20https%3A%2F%2Fmaker.example",
                          "https://social.example/zumora", "https://birds.example/zumora",
                          "https://maker.example/zumora/privacypolicy", "https://maker.example/aboutus"}));
    EXPECT_EQ(deviceEventsNamed("ParentSection-"),
              (std::vector<std::string>{"ParentSection-Opened", "ParentSection-TellAFriendClicked",
                                        "ParentSection-LikeUsClicked", "ParentSection-FollowUsClicked",
                                        "ParentSection-PrivacyPolicyClicked", "ParentSection-CreditsClicked"}));
}

// The rate-us button shows the store's rating prompt at once, on every tap.
TEST_F(ParentsArea, RateUsShowsTheRatingPromptOnEveryTap) {
    auto rating = std::make_shared<zumora::fakes::FakeRatingService>();
    engine::device::RatingService::install(rating);
    start();
    auto services = std::make_shared<zumora::RunServices>();
    services->ratingBox = zumora::RatingPrompt::create();
    zumora::RunServices::give(services);
    openParentsArea();
    tapOn(parentsArea()->rateBtn, 50);
    tapOn(parentsArea()->rateBtn, 50);
    int shown = 0;
    for (const auto& call : rating->journal.calls()) shown += call.operation == "showNow";
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(deviceEventsNamed("ParentSection-RateUs").size(), 2u);
    zumora::RunServices::give(nullptr);
    engine::device::RatingService::install(nullptr);
}

// A page address that is not a safe web address (a file, plain http to another machine) is
// never handed to the system.
TEST_F(ParentsArea, APageThatIsNotASafeWebAddressOpensNothing) {
    engine::core::Settings::set(ParentView::LIKE_PAGE_SETTING, "file:///home/child/photos");
    engine::core::Settings::set(ParentView::FOLLOW_PAGE_SETTING, "http://birds.example/zumora");
    start();
    openParentsArea();
    tapOn(parentsArea()->likeBtn, 50);
    tapOn(parentsArea()->followBtn, 50);
    EXPECT_TRUE(opened.empty());
}

// The subscription takes an address with "@" and posts it unchanged with the device id and the
// time; the field shows the prompt again and the info text thanks. A text without "@" does
// nothing, and each subscription is one post.
TEST_F(ParentsArea, ASubscriptionPostsTheAddressUnchangedAndOnlyWithAnAt) {
    start();
    openParentsArea();
    auto area = parentsArea();
    EXPECT_EQ(area->emailField->text(), ParentView::EMAIL_PROMPT);
    runner->type("nobody.example");  // the untouched prompt is replaced by what is typed
    EXPECT_EQ(area->emailField->text(), "nobody.example");
    tapOn(area->subscribeBtn, 50);
    settleNetwork();
    EXPECT_TRUE(posts("/subscribe/insert").empty());
    EXPECT_EQ(area->infoText->text(), ParentView::INVITATION);

    area->emailField->setText("");
    runner->type("a@");
    tapOn(area->subscribeBtn, 50);
    EXPECT_EQ(area->emailField->text(), ParentView::EMAIL_PROMPT);
    EXPECT_EQ(area->infoText->text(), ParentView::THANKS);
    settleNetwork();
    runner->type("x+y&z=%@mail.example");
    tapOn(area->subscribeBtn, 50);
    settleNetwork();
    auto sent = posts("/subscribe/insert");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].params.find("email")->second, "a@");
    EXPECT_EQ(sent[1].params.find("email")->second, "x+y&z=%@mail.example");
    EXPECT_EQ(sent[1].params.size(), 3u);
    EXPECT_EQ(sent[1].params.find("deviceid")->second, appRecord().value("deviceID", ""));
    EXPECT_EQ(sent[1].params.find("tstamp")->second.back(), 'Z');
    EXPECT_EQ(deviceEventsNamed("ParentSection-Subscribe").size(), 2u);
}

// Back returns to the home screen once, with the fade; a second tap during the fade does
// nothing, and the area leaves nothing on either display.
TEST_F(ParentsArea, BackReturnsHomeOnceAndLeavesNothingBehind) {
    start();
    openParentsArea();
    auto area = parentsArea();
    auto field = area->emailField;
    EXPECT_EQ(field->parent(), zumora::AppConstants::stageRef);
    tapOn(area->backBtn, 50);
    tapOn(area->backBtn, 50);
    settle(1500);
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    EXPECT_FALSE(registered(zumora::ParentScreenMediator::NAME));
    EXPECT_EQ(deviceEventsNamed("ParentSection-BackClicked").size(), 1u);
    // The recording was held while the area (and its e-mail field) stood.
    EXPECT_EQ(recordingHolds(), (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(area->isDisposed());
    EXPECT_FALSE(area->emailField);
    EXPECT_FALSE(field->parent()) << "the field left the classic layer with the area";
}

}  // namespace
