#include "screens/parents/FeedbackPopup.h"

#include <nlohmann/json.hpp>

#include "engine/anim/TimerQueue.h"
#include "engine/device/SessionAnalytics.h"
#include "model/AppConstants.h"
#include "model/AppKeys.h"
#include "services/logger/EventLogger.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/parents/ParentForms.h"

namespace zumora {

namespace {
constexpr const char* ATLAS = "ReportCardAssets";
}  // namespace

std::shared_ptr<FeedbackPopup> FeedbackPopup::create() {
    std::shared_ptr<FeedbackPopup> form(new FeedbackPopup());
    form->build();
    return form;
}

void FeedbackPopup::build() {
    engine::device::SessionAnalytics::current().pause();
    buildPanel();
    auto labels = starHelper::getImage("feedbackText0000", ATLAS);
    labels->setX(starHelper::getHDXPos(30));
    labels->setY(starHelper::getHDYPos(50));
    labels->setTouchable(false);
    panel->addChild(labels);

    sendBtn = std::make_shared<engine::display::DisplayObjectContainer>();
    auto bar = starHelper::getImage("topicBar0000", ATLAS);
    bar->setScaleX(0.8);
    bar->setX(starHelper::getHDXPos(20));
    sendBtn->addChild(bar);
    auto label = starHelper::getTextField(300, 70, "Send", 30, "dimboFWHD");
    label->setTouchable(false);
    label->setX(starHelper::getHDXPos(150));
    label->setY(starHelper::getHDYPos(40));
    sendBtn->addChild(label);
    starHelper::setPivot(sendBtn);
    sendBtn->setX(starHelper::getHDXPos(220) + sendBtn->pivotX());
    sendBtn->setY(starHelper::getHDYPos(480) + sendBtn->pivotY());
    panel->addChild(sendBtn);
    StarEventHelper::addTouchEventListener(sendBtn, StarEventHelper::BUTTON,
                                           {scope(), [this](engine::display::TouchEvent&) { onSend(); }});

    addFields();
}

void FeedbackPopup::addFields() {
    NativeInputText::Options email;
    email.prompt = "";
    email.colour = 0xFFFFFF;
    email.size = 22;
    email.font = "Arial";
    email.width = 400;
    email.height = 40;
    email.focus = true;
    email.limit = EMAIL_LIMIT;
    email.multiLine = false;
    emailField = NativeInputText::create(email);
    NativeInputText::Options message = email;
    message.width = 650;
    message.height = 300;
    message.focus = false;
    message.limit = MESSAGE_LIMIT;
    messageField = NativeInputText2::create(message);

    // Classic-root units; the wide classes stretch that root unevenly, so the fields are scaled
    // back to keep their letters' shape.
    double scaleX = 1, scaleY = 1, emailX = 290, emailY = 218, messageX = 200;
    if (AppConstants::aspectRatio == "16X9") {
        scaleX = 1024.0 / 1136, scaleY = 768.0 / 640;
        emailY -= 30;
    } else if (AppConstants::aspectRatio == "3X2") {
        scaleX = 1024.0 / 960, scaleY = 768.0 / 640;
        emailX -= 20, emailY -= 30, messageX -= 20;
    }
    for (const std::shared_ptr<NativeInputText>& field : {emailField, std::shared_ptr<NativeInputText>(messageField)}) {
        field->setScaleX(scaleX);
        field->setScaleY(scaleY);
        if (AppConstants::stageRef) AppConstants::stageRef->addChild(field);
    }
    emailField->setX(emailX);
    emailField->setY(emailY);
    messageField->setX(messageX);
    messageField->setY(290);
}

void FeedbackPopup::removeFields() {
    if (emailField) emailField->removeFromParent(true);
    if (messageField) messageField->removeFromParent(true);
    emailField.reset();
    messageField.reset();
}

void FeedbackPopup::onSend() {
    if (sent || isLeaving() || !messageField || messageField->text().empty()) return;
    sent = true;
    EventLogger::logData(AppKeys::FEEDBACK_URL, {{"deviceid", ParentForms::appField("deviceID")},
                                                 {"message", messageField->text()},
                                                 {"email", emailField->text()},
                                                 {"os", ParentForms::appField("OS")},
                                                 {"timestamp", ParentForms::now()}});
    emailField->setText("");
    messageField->setText(THANKS);
    sendBtn->setVisible(false);
    thanks = engine::anim::TimerQueue::main()->delayedCall(THANKS_MS, [this] { leaveWith(SUBMIT); }, scope());
}

void FeedbackPopup::onCross() { leaveWith(ON_CROSS); }

void FeedbackPopup::leaveWith(const char* outcome) {
    if (isLeaving()) return;
    // The cross during the thanks: the form leaves once, by the cross.
    if (thanks) thanks->stop();
    thanks.reset();
    removeFields();
    leave(outcome);
}

void FeedbackPopup::disposeContent() {
    if (thanks) thanks->stop();
    thanks.reset();
    removeFields();
    engine::device::SessionAnalytics::current().resume();
    ScopedContainer::disposeContent();
}

}  // namespace zumora
