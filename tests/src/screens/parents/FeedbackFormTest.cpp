#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ParentsFixture.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "model/AppKeys.h"
#include "services/logger/EventLogger.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "view/display/starHelper.h"

using zumora::AppConstants;
using zumora::FeedbackPopup;

namespace {

class Feedback : public hometest::ParentsRun {
protected:
    // Types into the message field, which does not take the keyboard by itself.
    void typeMessage(const std::string& text) {
        AppConstants::stage->setFocus(feedback()->messageField->txt);
        runner->type(text);
    }
    // A form of its own on the stage (the home screen closes its form at the first outcome and
    // so hears no second one), with its outcomes counted.
    std::shared_ptr<FeedbackPopup> countedForm() {
        auto form = FeedbackPopup::create();
        for (const char* type : {FeedbackPopup::SUBMIT, FeedbackPopup::ON_CROSS})
            form->addEventListener(type, [this, type](engine::display::Event&) { ++seen[type]; });
        zumora::starHelper::stageRef->addChild(form);
        settle(FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
        return form;
    }
    std::map<std::string, int> seen;
};

// What an adult types reaches the feedback service intact, as form fields with the device's
// id and system; the form thanks in the message field and leaves a second later.
TEST_F(Feedback, ASentMessageReachesTheServiceIntactAndTheFormLeavesOnce) {
    start();
    openFeedback();
    auto form = feedback();
    runner->type("jo+x&y=1%@mail.example");  // the e-mail field has the keyboard
    const std::string message = "Levels 3 & 4 = too hard?\n100% fun, a+b=c";
    typeMessage(message);
    tapOn(form->sendBtn, 20);
    EXPECT_EQ(form->messageField->text(), FeedbackPopup::THANKS);
    EXPECT_EQ(form->emailField->text(), "");
    EXPECT_FALSE(form->sendBtn->visible());
    settleNetwork();
    auto sent = posts("/feedback/insert");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].contentType, "application/x-www-form-urlencoded");
    const nlohmann::json app = appRecord();
    EXPECT_EQ(sent[0].params.size(), 5u);
    auto field = [&sent](const char* name) {
        auto found = sent[0].params.find(name);
        return found == sent[0].params.end() ? std::string("<missing>") : found->second;
    };
    EXPECT_EQ(field("message"), message);
    EXPECT_EQ(field("email"), "jo+x&y=1%@mail.example");
    EXPECT_EQ(field("deviceid"), app.value("deviceID", ""));
    EXPECT_EQ(field("os"), app.value("OS", ""));
    const std::string stamp = field("timestamp");
    EXPECT_TRUE(stamp.size() >= 20 && stamp[10] == 'T' && stamp.back() == 'Z') << stamp;
    // The second of thanks, then the slide out and the one outcome.
    settle(FeedbackPopup::THANKS_MS - 100);
    EXPECT_TRUE(form->messageField);
    settle(100 + FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
    EXPECT_FALSE(home()->openOverlay());
    EXPECT_TRUE(home()->view()->reportBtn->touchable());
    EXPECT_EQ(AppConstants::stageRef->numChildren(), 0) << "the fields left with the form";
}

// Send with an empty message does nothing; an empty e-mail is sent as it is.
TEST_F(Feedback, AnEmptyMessageIsRefusedAndAnEmptyEmailIsSent) {
    start();
    openFeedback();
    auto form = feedback();
    runner->type("jo@mail.example");
    tapOn(form->sendBtn, 20);
    settleNetwork();
    EXPECT_TRUE(posts("/feedback/insert").empty());
    EXPECT_TRUE(form->sendBtn->visible());
    EXPECT_EQ(form->emailField->text(), "jo@mail.example");
    form->emailField->setText("");
    typeMessage("Hello");
    tapOn(form->sendBtn, 20);
    settleNetwork();
    auto sent = posts("/feedback/insert");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.find("email")->second, "");
    EXPECT_EQ(sent[0].params.find("message")->second, "Hello");
}

// The cross during the second of thanks closes the form at once; the pending leave after the
// thanks no longer runs, so the form has one outcome and no late slide.
TEST_F(Feedback, RegressionTheCrossDuringTheThanksIsTheOnlyOutcome) {
    start();
    auto form = countedForm();
    form->messageField->setText("Great game");
    tapOn(form->sendBtn, 300);
    tapOn(form->cross, 0);
    EXPECT_FALSE(form->messageField) << "the cross takes the fields away at once";
    settle(FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
    EXPECT_EQ(seen[FeedbackPopup::ON_CROSS], 1);
    settle(3000);
    EXPECT_EQ(seen[FeedbackPopup::SUBMIT], 0);
    EXPECT_EQ(seen[FeedbackPopup::ON_CROSS], 1);
    settleNetwork();
    EXPECT_EQ(posts("/feedback/insert").size(), 1u) << "what was sent stays sent";
    form->removeFromParent(true);
    // Through the home screen, the cross during the thanks brings the controls back.
    openFeedback();
    typeMessage("Again");
    tapOn(feedback()->sendBtn, 300);
    tapOn(feedback()->cross, FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
    EXPECT_FALSE(home()->openOverlay());
    EXPECT_TRUE(home()->view()->reportBtn->touchable());
}

// The fields keep to their limits (30 and 1000 characters), and the session recording is held
// while the form is up.
TEST_F(Feedback, TheFieldsKeepTheirLimitsAndTheRecordingIsHeld) {
    start();
    const std::size_t before = analytics().journal().calls().size();
    openFeedback();
    auto form = feedback();
    runner->type(std::string(40, 'e'));
    EXPECT_EQ(form->emailField->text().size(), FeedbackPopup::EMAIL_LIMIT);
    typeMessage(std::string(1200, 'm'));
    EXPECT_EQ(form->messageField->text().size(), FeedbackPopup::MESSAGE_LIMIT);
    tapOn(form->cross, FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
    EXPECT_EQ(recordingHolds(before), (std::vector<std::string>{"pause", "resume"}));
}

// Offline (nothing answers), the post stays queued for a later try, without a word to the adult;
// nothing typed, nor the year given at the gate, reaches the trace.
TEST_F(Feedback, OfflineThePostStaysQueuedAndNothingTypedIsTraced) {
    engine::core::TraceCapture trace;
    start();
    zumora::AppKeys::FEEDBACK_URL = zumora::fakes::InProcessTransport::unserved("/feedback/insert");
    openFeedback();
    runner->type("secret@mail.example");
    typeMessage("private words");
    tapOn(feedback()->sendBtn, 20);
    settleNetwork();
    settle(FeedbackPopup::THANKS_MS + FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
    EXPECT_FALSE(home()->openOverlay()) << "the form thanked and left as when online";
    auto queued = zumora::EventLogger::getService().queue().peek();
    ASSERT_TRUE(queued);
    EXPECT_EQ(zumora::EventLogger::getService().queue().length(), 1u);
    EXPECT_EQ((*queued)["path"], zumora::AppKeys::FEEDBACK_URL);
    EXPECT_EQ((*queued)["data"]["message"], "private words");
    EXPECT_FALSE(trace.contains("secret@mail.example"));
    EXPECT_FALSE(trace.contains("private words"));
    EXPECT_FALSE(trace.contains("1975"));
}

}  // namespace
