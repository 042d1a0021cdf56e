/*
 * Lets a test play a level with scripted answers in place of the real mechanics. testItems and
 * testLevel write the level text; install registers a factory that builds a ScriptedMechanic for
 * each question, and taps or direct commands make that view send its answer events.
 * NotificationRecorder notes the notifications that follow. The two expectations at the end judge
 * bubbles by their boxes and by their drawn pixels.
 */
#include "support/PlaySupport.h"
#include "support/LookChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/AppConstants.h"
#include "engine/anim/TimerQueue.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleView.h"
#include "view/components/TimeBarView.h"
#include "mechanics/FeedBackMediator.h"

namespace zumora::testing {

std::string testLevel(const std::vector<TestItem>& items, const std::string& totalTrials, const std::string& lid,
                      const std::string& sequence) {
    // Values are joined in as they stand, without escaping, so an & or < in an answer or bubble
    // would break the XML.
    std::string xml = "<level><LID>" + lid + "</LID><global-data><data>";
    // Empty leaves the element out altogether, which is not the same level text as an element with
    // nothing in it.
    if (!totalTrials.empty()) xml += "<totalTrials>" + totalTrials + "</totalTrials>";
    xml += "<sequence>" + sequence + "</sequence><demoFlag>true</demoFlag></data></global-data><items type=\"array\">";
    for (const TestItem& item : items) {
        xml += "<item><IID>" + item.iid + "</IID><tags/><data><question><text>Pop " + item.answer +
               "</text><mode>Equivalent</mode><mechanicType>" + item.mechanic + "</mechanicType><quesTime>" +
               item.quesTime + "</quesTime><answer>" + item.answer + "</answer><bubbles type=\"array\">";
        for (const std::string& value : item.bubbles)
            xml += "<bubble><value>" + value + "</value><type>blueBubble</type></bubble>";
        xml += "</bubbles></question></data></item>";
    }
    return xml + "</items></level>";
}

std::vector<TestItem> testItems(int n, const std::string& mechanic) {
    std::vector<TestItem> items;
    // Ids count from 1, so n = 3 gives "1", "2" and "3", and n = 0 gives an empty list. The other
    // fields keep the TestItem defaults.
    for (int i = 1; i <= n; ++i) {
        TestItem item;
        item.iid = std::to_string(i);
        item.mechanic = mechanic;
        items.push_back(item);
    }
    return items;
}

std::shared_ptr<ScriptedMechanic> ScriptedMechanic::create(const std::shared_ptr<QuestionVO>& question,
                                                           bool startTimerAtOnce) {
    auto view = std::make_shared<ScriptedMechanic>();
    // The question must be set before build reads its bubbles, and build needs a view already held
    // by a shared pointer because it hands out self().
    view->questionVO = question;
    view->build(startTimerAtOnce);
    // The list holds weak pointers, so it never keeps a view alive; the caller's pointer and the
    // display tree do that.
    made.push_back(view);
    return view;
}

void ScriptedMechanic::install(bool startTimerAtOnce) {
    made.clear();
    for (const char* name : {"Mcq", "SkipCounting", "Sorting", "LinePop", "DragPop", "Scripted"}) {
        // The flag is captured by value because the factory runs long after install has returned.
        MechanicViews::add(name, [startTimerAtOnce](const std::shared_ptr<QuestionVO>& question) {
            return std::static_pointer_cast<MechanicView>(create(question, startTimerAtOnce));
        });
    }
}

std::shared_ptr<ScriptedMechanic> ScriptedMechanic::latest() {
    // Searched from the newest back, skipping views already destroyed: if the last one made is
    // gone and the one before it lives, that earlier one is returned.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (auto view = it->lock()) return view;
    return nullptr;
}

void ScriptedMechanic::build(bool startTimerAtOnce) {
    removeChildren(0, -1, true);
    shown.clear();
    rightLeft = 0;
    const auto& bubbleRecords = questionVO->bubbles;
    for (std::size_t i = 0; i < bubbleRecords.size(); ++i) {
        const auto& record = bubbleRecords[i];
        // Overwrites the record's own result. With answer "3", bubbles 3, 4, 5 leave rightLeft at
        // 1, while 3, 3, 4 make it 2 and the question needs both pops.
        record->setResult(record->value() == questionVO->answer);
        if (record->result()) ++rightLeft;
        auto bubble = BubbleView::create(BubbleView::colorArr[i % BubbleView::colorArr.size()], record);
        bubble->result = record->result();
        // Before starHelper maps them, the bubbles stand at 250, 510 and 770 across, all at height
        // 450.
        bubble->point = {starHelper::getXPos(250 + 260.0 * double(i)), starHelper::getYPos(450)};
        bubble->setX(bubble->point.x);
        bubble->setY(bubble->point.y);
        addChild(bubble);
        shown.push_back(bubble);
        std::weak_ptr<ScriptedMechanic> self = std::static_pointer_cast<ScriptedMechanic>(this->self());
        // The listener is stored on the bubble itself, so a strong pointer in it would make the
        // bubble own itself and never be freed.
        std::weak_ptr<BubbleView> weakBubble = bubble;
        StarEventHelper::addTouchEventListener(
            bubble, StarEventHelper::ENDED,
            {engine::anim::OwnerRef(self), [self, weakBubble](engine::display::TouchEvent&) {
                 auto view = self.lock();
                 auto tapped = weakBubble.lock();
                 // The locked pointers keep view and bubble alive through onTap, which takes the
                 // bubble off the stage and out of shown.
                 if (view && tapped) view->onTap(tapped);
             }});
    }
    addNeededPops(rightLeft);
    if (startTimerAtOnce)
        engine::anim::TimerQueue::main()->delayedCall(0, [] { sendStartTimer(); }, self());
}

void ScriptedMechanic::onTap(const std::shared_ptr<BubbleView>& bubble) {
    // A wrong bubble stays where it is and can be tapped again, each tap sending another wrong
    // answer.
    if (!bubble->result) {
        wrong();
        return;
    }
    // Cleared before anything else, so a second tap reaching this bubble counts as wrong and
    // cannot lower rightLeft twice.
    bubble->result = false;
    FeedBackMediator::addPopAnim(bubble->x(), bubble->y());
    bubble->removeFromParent(true);
    std::erase(shown, bubble);
    // With two right bubbles the first tap leaves 1 and sends only the right answer; the second
    // reaches 0 and completes the question too.
    if (--rightLeft == 0) rightAndComplete(1);
    else right(1);
}

// Called as a command it leaves rightLeft and the bubbles alone; only taps count down.
void ScriptedMechanic::right(double coins) {
    sendCorrectAnswer({coins, {starHelper::getXPos(500), starHelper::getYPos(450)}});
}

void ScriptedMechanic::rightAndComplete(double coins) {
    // The answer goes out before the completion, so listeners have the last coins when the
    // question ends.
    sendCorrectAnswer({coins, {starHelper::getXPos(500), starHelper::getYPos(450)}});
    sendCompleteQuestion();
}

std::string ScriptedMechanic::mechanicName() const { return questionVO ? questionVO->mechanicType : "Scripted"; }

void ScriptedMechanic::initHintView(std::function<void()> callback) {
    ++hints;
    MechanicView::initHintView(std::move(callback));
}

void ScriptedMechanic::removeAllBubbles() {
    ++skips;
    // Only bubbles not yet popped are left in shown, and rightLeft keeps its value.
    for (auto& bubble : shown) bubble->removeFromParent(true);
    shown.clear();
}

void ScriptedMechanic::remove() {
    ++removes;
    removeChildren(0, -1, true);
    shown.clear();
    clearMedView();
}

std::vector<std::shared_ptr<BubbleView>> ScriptedMechanic::bubbles() const { return shown; }

NotificationRecorder::NotificationRecorder() : Mediator("NotificationRecorder") {}

// A name missing from this list never reaches handleNotification, so a test that looks for a new
// one must add it here.
std::vector<std::string> NotificationRecorder::listNotificationInterests() const {
    return {std::string(TimeBarView::RESET_QUESTION_TIMER),
            std::string(TimeBarView::START_QUESTION_TIMER),
            std::string(TimeBarView::STOP_QUESTION_TIMER),
            std::string(TimeBarView::RESUME_QUESTION_TIMER),
            std::string(TimeBarView::EXHAUST_TMER),
            std::string(TimeBarView::REMOVE_TIMER),
            std::string(FeedBackMediator::POSITIVE_FEEDBACK),
            std::string(FeedBackMediator::NEGATIVE_FEEDBACK),
            "updateProgress",
            std::string(AppConstants::LEVEL_COMPLETE),
            std::string(AppConstants::INC_SCORE),
            std::string(AppConstants::PAUSE_GAME),
            std::string(AppConstants::RESUME_GAME),
            std::string(AppConstants::RESET_LEVEL),
            std::string(AppConstants::RESET_SCORE)};
}

void NotificationRecorder::handleNotification(const engine::mvc::Notification& notification) {
    names.push_back(notification.getName());
    // The name is recorded even when the body is not a FeedbackPayload, so coins can hold fewer
    // entries than there were positive feedbacks.
    if (notification.getName() == FeedBackMediator::POSITIVE_FEEDBACK)
        if (const auto* body = notification.bodyAs<FeedbackPayload>()) coins.push_back(body->coins);
}

std::vector<std::string> NotificationRecorder::take() {
    auto out = std::move(names);
    // A moved-from vector has no promised content, so it is emptied explicitly. coins is not
    // touched and keeps growing across takes.
    names.clear();
    return out;
}

void expectBubblesOnStageAndApart(const std::vector<std::shared_ptr<BubbleView>>& bubbles,
                                  const engine::display::Stage& stage, const std::string& where,
                                  double onStage) {
    const double stageWidth = stage.stageWidth(), stageHeight = stage.stageHeight();
    std::vector<engine::gfx::Rectangle> boxes;
    const double edge = 2;  // the soft rim of the art
    for (const auto& bubble : bubbles) {
        const auto box = bubble->getBounds(&stage);
        const std::string what = where + ": bubble " + bubble->value().value_or("?");
        EXPECT_GT(box.width, 0) << what << " has no size";
        // The overhang allowed on each side: a box 100 wide with onStage 0.8 may reach 100 * 0.2 +
        // 2 = 22 pixels past the edge.
        const double offX = box.width * (1 - onStage) + edge, offY = box.height * (1 - onStage) + edge;
        EXPECT_GE(box.x, -offX) << what << " off the left edge";
        EXPECT_GE(box.y, -offY) << what << " off the top edge";
        EXPECT_LE(box.right(), stageWidth + offX) << what << " off the right edge";
        EXPECT_LE(box.bottom(), stageHeight + offY) << what << " off the bottom edge";
        // Kept for each bubble even after a failed check, so an index into boxes names the same
        // bubble in the messages below.
        boxes.push_back(box);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const auto& p = boxes[a];
            const auto& q = boxes[b];
            const double dx = (p.x + p.width / 2) - (q.x + q.width / 2);
            const double dy = (p.y + p.height / 2) - (q.y + q.height / 2);
            // Half the larger of the two shorter sides: boxes of 100 x 120 and 80 x 80 need their
            // centres at least 50 apart. Rims may therefore overlap, but neither centre may lie
            // within that distance of the other.
            const double radius = std::max(std::min(p.width, p.height), std::min(q.width, q.height)) / 2;
            EXPECT_GE(std::hypot(dx, dy), radius) << where << ": bubbles " << bubbles[a]->value().value_or("?")
                                                  << " and " << bubbles[b]->value().value_or("?")
                                                  << " stand over each other's number";
        }
}

void expectBubbleNumbersShown(engine::app::HeadlessRunner& runner,
                              const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::string& where) {
    testsupport::Named numbers;
    // The text object is checked and not the whole bubble, so a bubble may be partly covered as
    // long as its number is not.
    for (const auto& bubble : bubbles)
        numbers.emplace_back(where + ": the number of bubble " + bubble->value().value_or("?"), bubble->text);
    testsupport::expectEachShownWhole(runner, numbers);
}

}  // namespace zumora::testing
