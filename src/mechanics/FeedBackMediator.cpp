/*
 * Answers the two feedback notifications and puts short-lived effects over the game. A right
 * answer sends coins flying one after another and passes the amount on as a score message after
 * the last has started; a wrong one plays a sound and shows the red tint. The pop burst and the
 * time-up text share the Overlays record, which holds what is on show until a timer or tween ends
 * it or a run reset empties the record.
 */
#include "mechanics/FeedBackMediator.h"

#include <cmath>

#include "model/AppConstants.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/anim/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "frame/Effects.h"
#include "view/sound/SoundHelper.h"
#include "view/display/starHelper.h"
#include "view/components/RedTint.h"
#include "view/components/TimeUpScreen.h"
#include "view/components/TimeUpTxt.h"
#include "mechanics/MechanicView.h"
#include "engine/core/RunState.h"

namespace zumora {

using engine::anim::Property;

namespace {

struct Overlays {
    std::shared_ptr<engine::display::MovieClip> popClip;
    std::shared_ptr<TimeUpTxt> timeUpTxt;
    std::function<void()> timeUpCallback;
};

// Built on first use, so it exists whenever a caller asks, and there is one record for the whole
// program.
Overlays& overlays() {
    static Overlays all;
    return all;
}

}  // namespace

FeedBackMediator::FeedBackMediator() : Mediator(NAME) {}

std::vector<std::string> FeedBackMediator::listNotificationInterests() const {
    return {std::string(POSITIVE_FEEDBACK), std::string(NEGATIVE_FEEDBACK)};
}

void FeedBackMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (notification.getName() == POSITIVE_FEEDBACK) {
        // A notification whose body is not a FeedbackPayload is ignored.
        if (const auto* body = notification.bodyAs<FeedbackPayload>()) addPositiveFeedback(*body);
    } else if (notification.getName() == NEGATIVE_FEEDBACK) {
        addNegativeFeedback();
    }
}

void FeedBackMediator::addPositiveFeedback(const FeedbackPayload& body) {
    // An infinite amount would keep the loop below from ending, so it counts as 0.
    const double coins = std::isfinite(body.coins) ? body.coins : 0;
    const double x = body.point.x, y = body.point.y;
    int flights = 0;
    // One coin flies for each ten or part of ten: 25 gives three, at once and after one and two
    // steps, and the score follows at step four. With 0 no coin flies and the score message goes
    // out after one step.
    for (int i = 0; i < coins / 10; ++i, ++flights) {
        if (i == 0) {
            FWHelper::addCoinAnimtion(x, y);
            continue;
        }
        engine::anim::TimerQueue::main()->delayedCall(COIN_STEP_MS * i, [x, y] { FWHelper::addCoinAnimtion(x, y); },
                                                      scope());
    }
    engine::anim::TimerQueue::main()->delayedCall(
        COIN_STEP_MS * (flights + 1), [this, coins] { sendNotification(std::string(AppConstants::INC_SCORE), coins); },
        scope());
}

void FeedBackMediator::addNegativeFeedback() {
    SoundHelper::play(SoundHelper::WRONG);
    // The one red picture of the run: made on first use, and again after a stage clear disposed it.
    if (!FWHelper::redTint || FWHelper::redTint->isDisposed()) FWHelper::redTint = std::make_shared<RedTint>();
    FWHelper::addRedTint(300);
}

void FeedBackMediator::addPopAnim(double x, double y, double time,
                                  const std::shared_ptr<engine::display::DisplayObjectContainer>& parent) {
    Overlays& slots = overlays();
    // The slot has room for one burst, so an earlier one is taken away even if its time is not up.
    if (slots.popClip) starHelper::remove(slots.popClip);
    std::string atlas = AppConstants::isHosted() ? "SplashScreenAssets" : "preLoad4";
    auto burst = starHelper::getAnimation("popMC", atlas, 30);
    burst->setLoop(false);
    starHelper::setPivot(burst);
    burst->setX(x);
    burst->setY(y);
    std::shared_ptr<engine::display::DisplayObjectContainer> onto = parent;
    // Without a parent the burst goes on the stage, so x and y are then stage coordinates.
    if (!onto) onto = starHelper::stageRef;
    if (onto) onto->addChild(burst);
    slots.popClip = burst;
    // Each timer takes away the burst it made, so a newer burst keeps its own full time.
    std::weak_ptr<engine::display::MovieClip> own = burst;
    engine::anim::TimerQueue::main()->delayedCall(
        time,
        [own] {
            auto mine = own.lock();
            if (!mine) return;
            starHelper::remove(mine);
            // The slot may already hold a newer burst, which must stay.
            if (overlays().popClip == mine) overlays().popClip.reset();
        },
        burst);
}

void FeedBackMediator::addTimeUpScreen(std::function<void()> callback) {
    Overlays& slots = overlays();
    slots.timeUpCallback = std::move(callback);
    SoundHelper::play(SoundHelper::TIMEUP);
    auto stage = starHelper::stageRef;
    auto backdrop = std::make_shared<TimeUpScreen>();
    auto text = std::make_shared<TimeUpTxt>();
    if (stage) {
        stage->addChild(backdrop);
        stage->addChild(text);
    }
    // The slot holds the text even when there is no stage, so the tweens still have their target
    // and the callback can come.
    slots.timeUpTxt = text;
    text->setX(starHelper::getXPos(500));
    text->setY(starHelper::getYPos(360));
    text->setScale(0);
    std::weak_ptr<TimeUpTxt> weak = text;
    // Growing from 0 to 1.3 takes 0.3 s and the hold another 0.3 s, so the callback runs about 0.6
    // s after the call when nothing is paused.
    engine::anim::Juggler::main()
        .tween(text, 0.3, engine::anim::Easing::backOut)
        ->animate(Property::SCALE_X, 1.3)
        .animate(Property::SCALE_Y, 1.3)
        .onComplete([weak] {
            auto shown = weak.lock();
            if (!shown) return;
            // Held at full size for 0.3 s: an empty tween of the text, so a pause holds it too.
            engine::anim::Juggler::main()
                .tween(shown, 0.3)
                ->animate(Property::SCALE_X, 1.3)
                .onComplete([weak] {
                    Overlays& now = overlays();
                    auto done = weak.lock();
                    if (done) starHelper::remove(done);
                    if (now.timeUpTxt == done) now.timeUpTxt.reset();
                    // Moved out before it runs, so a callback that opens another time-up screen
                    // does not have its new callback wiped.
                    auto run = std::move(now.timeUpCallback);
                    now.timeUpCallback = nullptr;
                    if (run) run();
                });
        });
}

std::shared_ptr<engine::display::MovieClip> FeedBackMediator::popClip() { return overlays().popClip; }

std::shared_ptr<TimeUpTxt> FeedBackMediator::timeUpText() { return overlays().timeUpTxt; }

namespace {
// The bool exists for its initialiser, which registers the reset at program start. The reset also
// drops a waiting callback, so it cannot run in the next game.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("FeedBackMediator", engine::core::RunState::Depth::Game, [] {
        overlays() = Overlays();
    });
}  // namespace

}  // namespace zumora
