/*
 * Steers the hero and settles what each contact does to it. Every step turns touch or key into a
 * velocity through steer, then fits sound, camera and animation to the result. Contacts are sorted
 * by name into coins, powers, enemies knocked away and crashes. Boost, shield and magnet run on
 * timers: a timer's end lowers the boost level, or starts the blink whose last step clears the
 * power's flag. A crash hands the hero to a falling timeline that ends in onPause.
 */
#include "modules/fungame/RunTrace.h"
#include "modules/fungame/FlyingHeroSprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Trace.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/EnemyPlatform.h"
#include "modules/fungame/HeroContact.h"
#include "modules/fungame/Sound.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using engine::anim::Easing;
using engine::anim::Property;

namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;
// Set every step while swimming up and never set back: a tilt of a tenth of a degree.
constexpr double SWIM_TILT = -(8 * 3.14) / 180;
// The blinks: 0.3 s each way, six halves.
constexpr double BLINK_HALF_SECONDS = 0.3;
constexpr int BLINK_HALVES = 6;
// Where the pickup picture starts across and where it lands (on the score bar).
constexpr double PICKUP_START_X = 220;
constexpr double PICKUP_END_X = 885.5;
constexpr double PICKUP_END_Y = 45.4;
constexpr double PICKUP_SECONDS = 0.8;
// The two keys of the desktop.
constexpr int KEY_X = 'x';
constexpr int KEY_C = 'c';

}  // namespace

std::shared_ptr<FlyingHeroSprite> FlyingHeroSprite::create(std::string name, std::shared_ptr<AnimationSequence> view,
                                                           double x, double y, int group) {
    auto hero = std::shared_ptr<FlyingHeroSprite>(new FlyingHeroSprite(std::move(name), std::move(view), x, y, group));
    hero->touch->initialize();
    return hero;
}

FlyingHeroSprite::FlyingHeroSprite(std::string name, std::shared_ptr<AnimationSequence> view, double x, double y,
                                   int group)
    : GameObject(std::move(name), view, x, y, group), sequence(std::move(view)), touch(MobileInput::create()) {
    updateCallEnabled = true;
    if (sequence) {
        // A picture less tall than 0.6 of its width leaves the hero a box that touches
        // nothing but fish.
        bool empty = HeroContact::heroBoxEmpty(sequence->width(), sequence->height());
        // Where assert is compiled out, this log line is the only sign and the hero is still made.
        if (empty) engine::core::Trace::log("fungame", "the hero's picture is too flat for its contact box");
        assert(!empty && "the hero's picture is too flat for its contact box");
    }
    if (auto shell = Constants::engineRef) {
        shell->keyboard().addKeyAction(FLY_KEY, KEY_X);
        shell->keyboard().addKeyAction(BOOST_KEY, KEY_C);
    }
}

bool FlyingHeroSprite::keyDown(const char* action) const {
    return Constants::engineRef && Constants::engineRef->keyboard().isDown(action);
}

void FlyingHeroSprite::update(double dt) {
    // The base step runs before steer, so it sees the velocity chosen in the step before.
    GameObject::update(dt);
    bool pressed = touch->screenTouched() || keyDown(FLY_KEY);
    HeroMotion::Step step = steer(velocity.x, pressed);
    velocity = {step.velocity.x, step.velocity.y};
    if (step.boostRanOut) {
        // Without shield or magnet the boost ends only after its blink. With either one it ends at
        // once, so no boost blink competes with that power's blink for the same picture's opacity.
        if (!shield && !magnet)
            startBlink("heroBoostBlink", 0.5, [](FlyingHeroSprite& hero) { hero.endBoost(); });
        else
            endBoost();
    }
    if (step.steering) {
        auto level = state();
        Camera* camera = level ? &level->camera() : nullptr;
        if (step.swimming) {
            MusicHelper::play(MusicHelper::SWIM);
            setRotation(SWIM_TILT);
            // Holds the hero 0.6 of the way down the view, 460.8 of 768, as far as the camera's
            // bounds allow.
            if (camera) camera->centerY = 0.6;
        } else {
            MusicHelper::pause(MusicHelper::SWIM);
            if (step.stoppedSwimming) SoundHelper::play(SoundHelper::HEROFALL);
        }
        // The new hold point is worked out from the present one, so the camera itself carries this
        // value from step to step.
        if (camera) camera->centerX = holdPoint(camera->centerX, step.swimming);
    }
    // After a crash the limits no longer apply; otherwise the fall of 1000 would be stopped at
    // BOTTOM.
    if (!hit) setY(std::clamp(y(), TOP, BOTTOM));
    if (sequence) {
        // The animation is changed before the pivot is set, because the new frame may have another
        // size and the pivot must be the centre of the one now shown.
        sequence->changeAnimation(animation(step.swimming));
        sequence->setPivotX(sequence->texture() ? sequence->texture()->width() / 2 : 0);
        sequence->setPivotY(sequence->texture() ? sequence->texture()->height() / 2 : 0);
    }
}

std::weak_ptr<FlyingHeroSprite> FlyingHeroSprite::weakSelf() {
    // Callbacks hold this weak reference so that a waiting timer does not keep the hero alive. It
    // cannot be used in the constructor, where shared_from_this has no owner yet and throws.
    return std::static_pointer_cast<FlyingHeroSprite>(shared_from_this());
}

std::shared_ptr<engine::anim::Tween> FlyingHeroSprite::startBlink(const char* key, double low,
                                                                  std::function<void(FlyingHeroSprite&)> done) {
    // Each blink drives a key of its own, so the shield's blink never takes the magnet's over
    // (which would end it without its last step and leave its power on for good).
    auto weak = weakSelf();
    engine::anim::CustomProperty opacity{key,
                                         [weak] {
                                             auto hero = weak.lock();
                                             return hero && hero->view() ? hero->view()->alpha() : 1.0;
                                         },
                                         [weak](double v) {
                                             if (auto hero = weak.lock(); hero && hero->view()) hero->view()->setAlpha(v);
                                         }};
    auto tween = Visit::clock().tween(shared_from_this(), BLINK_HALF_SECONDS, Easing::linear);
    // repeat counts the runs after the first, so 5 gives six halves of 0.3 s, 1.8 s in all.
    // Starting from opacity 1, yoyo makes three dips to low and ends back at 1; an odd number of
    // halves would leave the hero faint.
    tween->animate(opacity, low).repeat(BLINK_HALVES - 1).yoyo().onComplete([weak, done = std::move(done)] {
        if (auto hero = weak.lock()) done(*hero);
    });
    return tween;
}

void FlyingHeroSprite::endBoost() {
    boostEnd = false;
    onBoostButton(Visit::boostButtonTouchable());
}

void FlyingHeroSprite::onBoostPressed(double time) {
    if (!enableGravity || destroyed()) return;
    onBoostButton(false);
    boost = 2;
    // An earlier timer left running would cut the new boost short by setting it to 1 too soon.
    if (boostTimer) boostTimer->stop();
    auto weak = weakSelf();
    // The time is in seconds and the timer takes milliseconds, so 3 becomes 3000. It only sets
    // boost to 1; endBoost is reached from update, once steer reports that the boost ran out.
    boostTimer = engine::anim::TimerQueue::main()->delayedCall(time * 1000, [weak] {
        if (auto hero = weak.lock()) hero->boost = 1;
    }, weak);
}

void FlyingHeroSprite::startShieldEffect() { startEffect(&FlyingHeroSprite::shieldPower); }
void FlyingHeroSprite::startMagnetEffect() { startEffect(&FlyingHeroSprite::magnetPower); }

// The member pointer picks the shield's or the magnet's own flag, timer and blink, so both powers
// share these steps without touching each other's state.
void FlyingHeroSprite::startEffect(Power FlyingHeroSprite::*which) {
    if (destroyed()) return;
    Power& power = this->*which;
    this->*power.flag = true;
    if (power.blink && !power.blink->isDone()) {
        // A power picked up again while blinking must lose the old blink, whose last step would
        // clear the flag just set. Killing it can leave the picture half faint, hence the opacity
        // of 1.
        power.blink->kill();
        if (view()) view()->setAlpha(1);
    }
    if (power.timer) power.timer->stop();
    auto weak = weakSelf();
    power.timer = engine::anim::TimerQueue::main()->delayedCall(effectTime * 1000, [weak, which] {
        auto hero = weak.lock();
        if (!hero) return;
        Power& p = (*hero).*which;
        // The flag stays set during the blink, so the power lasts effectTime plus 1.8 s.
        p.blink = hero->startBlink(p.blinkKey, 0.4, [which](FlyingHeroSprite& h) { h.*((h.*which).flag) = false; });
    }, weak);
    onPowerBar(power.name, effectTime + 1.5);
}

void FlyingHeroSprite::onEnemyHit(const std::shared_ptr<GameObject>& collider) {
    if (!collider || destroyed()) return;
    auto level = state();
    const std::string& name = collider->name();
    auto pickedUp = [&] {
        RunTrace::tell("pickup " + name);
        collider->kill = true;
        if (level) level->untrack(collider);
    };
    if (name == "coin") {
        // World x grows without end, so it is brought into one screen's width: 5000 becomes 904.
        startCoinAnim(std::fmod(collider->x(), 1024), std::fmod(collider->y(), 768));
        onPoint();
        SoundHelper::play(SoundHelper::POPDUCK);
        pickedUp();
    } else if (name == "shield" || name == "magnet") {
        SoundHelper::play(SoundHelper::BOOST);
        name == "shield" ? startShieldEffect() : startMagnetEffect();
        pickedUp();
    } else if (isProtected()) {
        SoundHelper::play(SoundHelper::OBSTACLE2);
        RunTrace::tell("knocked " + name);
        startCoinAnim(std::fmod(collider->x(), 1024), std::fmod(collider->y(), 768));
        // A knocked enemy is untracked but not yet marked killed, because its flight must still be
        // seen; knockAway sets the mark at the end. Anything else is marked at once.
        if (level) level->untrack(collider);
        if (auto enemy = std::dynamic_pointer_cast<EnemyPlatform>(collider))
            enemy->knockAway();
        else
            collider->kill = true;
    } else if (!hit) {
        // crash sets hit, so further contacts during the fall cannot start a second one.
        crash();
    }
}

void FlyingHeroSprite::crash() {
    MusicHelper::pause(MusicHelper::MENU);
    SoundHelper::play(SoundHelper::HEROHIT, 1, 10);
    hit = true;
    setGroup(0);
    // The view stops following, so the hero drops out of it instead of taking it along.
    if (auto level = state()) level->camera().enabled = false;
    auto self = shared_from_this();
    auto weak = weakSelf();
    fall = engine::anim::Timeline::create();
    auto turn = engine::anim::Tween::create(self, 0.5, Easing::linear);
    turn->animateBy(Property::ROTATION, -30 * RADIANS_PER_DEGREE);
    auto drop = engine::anim::Tween::create(self, 0.7, Easing::linear);
    drop->animateBy(Property::ROTATION, 20 * RADIANS_PER_DEGREE).animateBy(Property::Y, 1000).animateBy(Property::X, -10);
    // The turn runs from 0 to 0.5 s and the drop from 0.2 to 0.9 s, so onPause comes 0.9 s into
    // the timeline.
    fall->add(turn, 0).add(drop, 0.2).onComplete([weak] {
        if (auto hero = weak.lock(); hero && !hero->destroyed()) hero->onPause();
    });
    Visit::clock().add(fall);
}

// The first argument is not used: the picture starts at PICKUP_START_X, at the height of the
// contact. Without a level the call gives no point and no sound.
void FlyingHeroSprite::startCoinAnim(double, double posY) {
    auto level = state();
    if (!level) return;
    auto duck = starHelper::getImage("duck0000", Assets::LEVEL_ATLAS);
    duck->setTouchable(false);
    starHelper::setPivot(duck);
    duck->setX(PICKUP_START_X);
    duck->setY(posY);
    level->addChild(duck);
    std::weak_ptr<engine::display::Image> weakDuck = duck;
    Visit::freeClock()
        .tween(duck, PICKUP_SECONDS, Easing::quintOut)
        ->animate(Property::ALPHA, 0)
        .animate(Property::SCALE_X, 0.4)
        .animate(Property::SCALE_Y, 0.4)
        .animate(Property::X, PICKUP_END_X)
        .animate(Property::Y, PICKUP_END_Y)
        .onComplete([weakDuck] { starHelper::remove(weakDuck.lock()); });
    // This point is given by the animation call itself, so a knocked enemy brings one onPoint, and
    // a coin a second one from onEnemyHit.
    onPoint();
    SoundHelper::play(SoundHelper::COIN);
}

void FlyingHeroSprite::destroy() {
    if (destroyed()) return;
    touch->destroy();
    // Timers and fall are stopped before the base class takes the hero down, so they do not go on
    // working on a destroyed hero.
    for (auto* timer : {&boostTimer, &shieldPower.timer, &magnetPower.timer})
        if (*timer) (*timer)->stop();
    if (fall) fall->kill();
    GameObject::destroy();
}

}  // namespace zumora::fungame
