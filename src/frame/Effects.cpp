/*
 * Fits, animates and removes display objects and runs the short effects on the engine's main
 * juggler and timer queue. Simple tweens keep their state in their own closures, while the pop,
 * the coins and the red flash share one EffectSlots record, which later calls overwrite and the
 * pop timer and landing coins read again when they fire. New pictures go on the GPU stage when
 * there is one. cancelEffects stops what is pending and empties the record, and the run reset at
 * the end of the code calls it between runs.
 */
#include "frame/Effects.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/anim/Tween.h"
#include "engine/core/RunState.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "model/AppConstants.h"
#include "view/display/starHelper.h"
#include "view/sound/SoundHelper.h"

namespace zumora::FWHelper {

using engine::anim::Property;

namespace {

engine::anim::Juggler& clock() { return engine::anim::Juggler::main(); }

// What the effects leave pending between frames: the pop burst on screen, the timer of the
// pop that showed it and the callback the next firing pop timer runs; the coin callback shared
// by every flying coin, the coins still flying; the red flash's timer.
struct EffectSlots {
    std::shared_ptr<engine::display::MovieClip> burst;
    std::shared_ptr<engine::anim::Timer> popTimer;
    Callback popCallback;
    Callback coinCallback;
    std::vector<std::weak_ptr<engine::display::Image>> coins;
    std::shared_ptr<engine::anim::Timer> tintTimer;
};

EffectSlots& effects() {
    static EffectSlots slots;
    return slots;
}

std::shared_ptr<engine::display::DisplayObjectContainer> gpuStage() { return starHelper::stageRef; }

}  // namespace

void remove(const DisplayObjectPtr& object, const ContainerPtr& parent) {
    if (!object) return;
    ContainerPtr from = parent ? parent : object->parent();
    // An object that sits under some other parent is left where it is.
    if (from && object->parent() == from) from->removeChild(object);
}

void removeAll(ContainerPtr container) {
    if (!container) container = AppConstants::stageRef;
    if (!container) return;
    while (container->numChildren() > 0) container->removeChildAt(0);
}

void resizeMe(const DisplayObjectPtr& object, double width, double height, bool keepProportions) {
    if (!object) return;
    if (height == 0) height = width;
    object->setWidth(width);
    object->setHeight(height);
    // A 200x100 picture fitted into 100x100 gets scales 0.5 and 1; taking 0.5 for both shows it at
    // 100x50, inside the box.
    if (keepProportions) object->setScale(std::min(object->scaleX(), object->scaleY()));
}

void fadeIn(const DisplayObjectPtr& object, double duration, Callback callback) {
    // Without an object the callback is not run either.
    if (!object) return;
    object->setAlpha(0);
    auto tween = clock().tween(object, duration);
    tween->animate(Property::ALPHA, 1);
    if (callback) tween->onComplete([callback] { callback(); });
}

void scaleUp(const DisplayObjectPtr& object, double endX, double endY, double duration, double startX,
                       double startY, Callback callback) {
    if (!object) return;
    object->setScaleX(startX);
    object->setScaleY(startY);
    auto tween = clock().tween(object, duration, engine::anim::Easing::backOut);
    tween->animate(Property::SCALE_X, endX).animate(Property::SCALE_Y, endY);
    if (callback) tween->onComplete([callback] { callback(); });
}

void scaleUpDwn(const DisplayObjectPtr& object, double peakX, double peakY, double upTime, double downTime,
                          double holdTime, double baseX, double baseY, Callback callback) {
    if (!object) return;
    object->setScaleX(baseX);
    object->setScaleY(baseY);
    // The way back starts only after the way up ends, and holds the object weakly: if it has gone
    // by then, neither the way back nor the callback happens.
    std::weak_ptr<engine::display::DisplayObject> weak = object;
    auto down = [weak, baseX, baseY, downTime, holdTime, callback] {
        auto target = weak.lock();
        if (!target) return;
        auto back = clock().tween(target, downTime, engine::anim::Easing::backOut);
        back->delay(holdTime).animate(Property::SCALE_X, baseX).animate(Property::SCALE_Y, baseY);
        if (callback) back->onComplete([callback] { callback(); });
    };
    clock()
        .tween(object, upTime, engine::anim::Easing::backOut)
        ->animate(Property::SCALE_X, peakX)
        .animate(Property::SCALE_Y, peakY)
        .onComplete(down);
}

// The callback goes into the shared slot on both paths. Called without an object while a pop is
// pending, it swaps the callback that the pending timer will run.
void addPopAnim(const DisplayObjectPtr& object, Callback callback, double xoff, double yoff) {
    EffectSlots& slots = effects();
    if (object) {
        SoundHelper::play(SoundHelper::POP);
        if (slots.burst) starHelper::remove(slots.burst);
        if (slots.popTimer) slots.popTimer->stop();  // the older pop's callback is replaced, never run twice
        std::string atlas = AppConstants::isHosted() ? "SplashScreenAssets" : "preLoad4";
        auto burst = starHelper::getAnimation("popMC", atlas, 30);
        burst->setLoop(false);
        starHelper::setPivot(burst);
        // The place is read here because the object is removed a few lines down.
        burst->setX(object->x() + xoff);
        burst->setY(object->y() + yoff);
        if (auto stage = gpuStage()) stage->addChild(burst);
        starHelper::remove(object);
        slots.burst = burst;
        std::weak_ptr<engine::display::MovieClip> own = burst;
        slots.popTimer = engine::anim::TimerQueue::main()->delayedCall(200, [own] {
            EffectSlots& now = effects();
            // Each timer takes away only its own burst, and only while it is still current.
            if (auto mine = own.lock(); mine && mine == now.burst) {
                starHelper::remove(mine);
                now.burst.reset();
            }
            now.popTimer.reset();
            // The slots are cleared before the call, so a callback that starts another pop does
            // not have its new timer or callback wiped afterwards.
            auto run = std::exchange(now.popCallback, {});
            run();
        });
    }
    slots.popCallback = std::move(callback);
}

void addCoinAnimtion(double x, double y, std::optional<std::pair<double, double>> target, Callback callback) {
    auto coin = starHelper::getImage("scoreCoin0000", "SplashScreenAssets");
    starHelper::setPivot(coin);
    coin->setX(x);
    coin->setY(y - starHelper::getYPos(50));
    if (auto stage = gpuStage()) stage->addChild(coin);
    auto [tx, ty] = target.value_or(std::make_pair(starHelper::getXPos(860), starHelper::getYPos(60)));
    // Distance over speed gives a steady pace: where getHDXPos(2100) is 2100, a target 1050 away
    // takes 0.5 seconds.
    double seconds = std::hypot(tx - x, ty - y) / starHelper::getHDXPos(2100);
    EffectSlots& slots = effects();
    slots.coinCallback = std::move(callback);
    std::weak_ptr<engine::display::Image> weak = coin;
    // Entries of coins already gone are dropped here, which keeps the list from growing with each
    // coin.
    std::erase_if(slots.coins, [](const auto& c) { return c.expired(); });
    slots.coins.push_back(weak);
    clock().tween(coin, seconds)->animate(Property::X, tx).animate(Property::Y, ty).onComplete([weak] {
        if (auto arrived = weak.lock()) starHelper::remove(arrived);
        SoundHelper::play(SoundHelper::COIN);
        // A copy is run and the slot keeps its callback, so three coins in flight run the latest
        // callback three times, once at each arrival.
        auto run = effects().coinCallback;  // the latest call's callback, as one shared slot
        run();
    });
}

void addRedTint(double durationMs) {
    if (!redTint || redTint->isDisposed()) redTint = starHelper::getImage("redTint");
    if (auto stage = gpuStage()) stage->addChild(redTint);
    // With 0 no timer is set and the picture stays until something else takes it off.
    if (durationMs == 0) return;
    std::weak_ptr<engine::display::DisplayObject> weak = redTint;
    effects().tintTimer = engine::anim::TimerQueue::main()->delayedCall(durationMs, [weak] {
        if (auto tint = weak.lock()) tint->removeFromParent();
    });
}

void cancelEffects() {
    EffectSlots& slots = effects();
    if (slots.popTimer) slots.popTimer->stop();
    if (slots.burst) starHelper::remove(slots.burst);
    if (slots.tintTimer) slots.tintTimer->stop();
    if (redTint) redTint->removeFromParent();
    for (const auto& weak : slots.coins) {
        if (auto coin = weak.lock()) {
            // The flight is ended before the coin is removed; otherwise its arrival would still
            // play the coin sound.
            engine::anim::Juggler::killEverywhere(engine::anim::OwnerRef(coin));
            starHelper::remove(coin);
        }
    }
    slots = EffectSlots{};
}

namespace {
// No effect of one run, and no callback waiting on it, reaches the next.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("FWHelper", engine::core::RunState::Depth::Game, [] {
        // Runs before the picture is let go, because cancelEffects takes it off its parent through
        // redTint.
        cancelEffects();
        redTint.reset();
    });
}  // namespace

}  // namespace zumora::FWHelper
