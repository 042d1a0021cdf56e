#include "support/PlayFixture.h"

#include "mechanics/FeedBackMediator.h"
#include "mechanics/MechanicView.h"

namespace zumora::testing {
namespace {

// Hears the level score's rises.
class ScoreRises : public engine::mvc::Mediator {
public:
    ScoreRises() : Mediator("ScoreRises") {}
    std::vector<std::string> listNotificationInterests() const override { return {std::string(AppConstants::INC_SCORE)}; }
    void handleNotification(const engine::mvc::Notification& n) override {
        if (const double* coins = n.bodyAs<double>()) heard.push_back(*coins);
    }
    std::vector<double> heard;
};

class FeedBack : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        facade->registerMediator(rises);
        facade->registerMediator(std::make_shared<FeedBackMediator>());
    }
    void TearDown() override {
        facade->removeMediator(rises->getMediatorName());
        PlayFixture::TearDown();
    }
    void pay(double coins) {
        facade->sendNotification(std::string(FeedBackMediator::POSITIVE_FEEDBACK), FeedbackPayload{coins, {300, 300}});
    }
    std::shared_ptr<ScoreRises> rises = std::make_shared<ScoreRises>();
};

TEST_F(FeedBack, CoinsFlyAndThenTheScoreRises) {
    pay(30);
    runner.advance(150);
    EXPECT_TRUE(rises->heard.empty());
    runner.advance(100);
    EXPECT_EQ(rises->heard, (std::vector<double>{30}));
}

// The mediator's flights and score rise still pending when it is removed (the level left at
// once) end with it: nothing reaches the removed mediator.
TEST_F(FeedBack, WhatIsPendingEndsWithTheMediator) {
    pay(30);
    runner.advance(20);
    facade->removeMediator(FeedBackMediator::NAME);
    runner.advance(1000);
    EXPECT_TRUE(rises->heard.empty());
}

}  // namespace
}  // namespace zumora::testing
