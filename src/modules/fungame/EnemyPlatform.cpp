/*
 * Moves a fish step by step and throws a knocked enemy off the screen. Until a knock, a fish's
 * update() sets its speed and bob from its name; knockAway() then switches those updates off and
 * hands the position to tweens. The spin travels through the spin field, which placeView() adds to
 * the view's rotation.
 */
#include "modules/fungame/EnemyPlatform.h"

#include <numbers>

#include "engine/anim/Juggler.h"
#include "engine/core/Clock.h"
#include "modules/fungame/SpawnerRules.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

EnemyPlatform::EnemyPlatform(std::string name, std::shared_ptr<engine::display::DisplayObject> view, double x, double y,
                             int group)
    : GameObject(std::move(name), std::move(view), x, y, group) {
    updateCallEnabled = SpawnerRules::isFish(this->name());
}

void EnemyPlatform::update(double dt) {
    GameObject::update(dt);
    velocity.x = SpawnerRules::fishSpeed(name());
    setY(y() + SpawnerRules::fishBob(name(), engine::core::Clock::current().nowMs()));
}

void EnemyPlatform::knockAway() {
    if (flying) return;
    flying = true;
    // The flight decides where it goes now.
    updateCallEnabled = false;
    velocity = {};
    auto self = std::static_pointer_cast<EnemyPlatform>(shared_from_this());
    // The callbacks hold the enemy weakly: they do not keep it alive themselves, and they do
    // nothing once it is gone.
    std::weak_ptr<EnemyPlatform> weak = self;
    engine::anim::CustomProperty turn{"knockSpin", [weak] { auto e = weak.lock(); return e ? e->spin : 0.0; },
                                      [weak](double v) {
                                          if (auto e = weak.lock()) {
                                              e->spin = v;
                                              e->placeView();
                                          }
                                      }};
    Visit::freeClock().tween(self, SPIN_SECONDS, engine::anim::Easing::linear)->animateBy(turn, 360);
    // From (2000, 400) the curve passes (2150, 250) and ends at (2600, 1100).
    engine::anim::CurvePath path({{x() + 150, y() - 150}, {x() + 600, 1100}}, engine::anim::CurvePath::Kind::THROUGH);
    Visit::clock()
        .tween(self, FLIGHT_SECONDS, engine::anim::Easing::quintOut)
        ->moveAlong(path, true)
        .onComplete([weak] {
            if (auto e = weak.lock()) e->kill = true;
        });
}

void EnemyPlatform::placeView() {
    GameObject::placeView();
    // Runs after the base placement, as it adds to the rotation found there: a spin of 90 adds
    // 1.571 radians.
    if (spin != 0 && view()) view()->setRotation(view()->rotation() + spin * std::numbers::pi / 180);
}

}  // namespace zumora::fungame
