#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/OwnedCall.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "modules/fungame/Display.h"
#include "modules/fungame/GameObject.h"
#include "modules/fungame/HeroMotion.h"
#include "modules/fungame/Shell.h"

namespace zumora::fungame {

// The hero the child steers: it swims right without end, up and faster while the screen is
// touched (or X held), sinks when released, dashes on a boost, and picks up coins and the
// shield and magnet power-ups. An enemy touched while a boost, its after-glow or the shield
// protects it is knocked away for a point; touched otherwise, the hero is hit, falls off the
// screen and tells its level (onPause). Its picture is an animation sequence of the hero atlas.
//
// Its one-shot timers (boost, shield, magnet) run on the plain timers, so holding the level
// does not stop them; its blinks and fall run on the level's clock, which a hold stops. Every
// one of them ends when the hero is destroyed.
class FlyingHeroSprite : public GameObject, public HeroMotion {
public:
    // The hero's animations, all looping.
    static inline const std::vector<std::string> heroAnimArr = {"fly",    "thunder1", "thunder2", "ms",
                                                                "shield", "magnet",   "hit",      "idle"};
    // Seconds a shield or magnet works before it starts to blink out.
    static inline constexpr double effectTime = 6;
    // Seconds of a boost.
    static inline constexpr double BOOST_SECONDS = 0.6;
    // The key actions the hero names on the engine's keyboard.
    static inline constexpr const char* FLY_KEY = "fly";
    static inline constexpr const char* BOOST_KEY = "boost";

    // Made, with updates on, its touch source listening, every flag clear and the keys named.
    static std::shared_ptr<FlyingHeroSprite> create(std::string name, std::shared_ptr<AnimationSequence> view,
                                                    double x, double y, int group);

    // What the hero tells its level; each does nothing while unset or once its owner is gone.
    // The fall after a hit has ended.
    engine::anim::OwnedCall<void()> onPause;
    // One point for the score bar.
    engine::anim::OwnedCall<void()> onPoint;
    // Show or refill the bar of a power ("shield" or "magnet") for that many seconds.
    engine::anim::OwnedCall<void(const std::string& power, double seconds)> onPowerBar;
    // The boost button stops (false) or starts again (true) taking touches.
    engine::anim::OwnedCall<void(bool touchable)> onBoostButton;

    void update(double dt) override;
    // The outcome of a contact the level found: a coin, a power-up, or an enemy.
    void onEnemyHit(const std::shared_ptr<GameObject>& collider);
    // A boost of that many seconds, when the hero may swim.
    void onBoostPressed(double time = BOOST_SECONDS);
    // Start or renew a power-up: it works effectTime seconds from now, then blinks out.
    void startShieldEffect();
    void startMagnetEffect();
    // The pickup picture that flies to the score bar from (220, posY) of the level's screen,
    // with its point and sound.
    void startCoinAnim(double posX, double posY);
    // Lets go of the touch source, every timer and animation, then the object itself.
    void destroy() override;

    const std::shared_ptr<AnimationSequence>& picture() const { return sequence; }
    const std::shared_ptr<MobileInput>& input() const { return touch; }

private:
    FlyingHeroSprite(std::string name, std::shared_ptr<AnimationSequence> view, double x, double y, int group);
    // A power-up's state: its flag, its pending timer and its running blink.
    struct Power {
        const char* name;
        const char* blinkKey;
        bool HeroMotion::*flag;
        std::shared_ptr<engine::anim::Timer> timer;
        std::shared_ptr<engine::anim::Tween> blink;
    };
    void startEffect(Power FlyingHeroSprite::*which);
    // The after-glow is over: the button takes touches again while a boost is stored.
    void endBoost();
    void crash();
    // A blink of the picture's opacity down to low and back, six halves of 0.3 s, then done.
    std::shared_ptr<engine::anim::Tween> startBlink(const char* key, double low,
                                                    std::function<void(FlyingHeroSprite&)> done);
    std::weak_ptr<FlyingHeroSprite> weakSelf();
    bool keyDown(const char* action) const;

    std::shared_ptr<AnimationSequence> sequence;
    std::shared_ptr<MobileInput> touch;
    std::shared_ptr<engine::anim::Timer> boostTimer;
    std::shared_ptr<engine::anim::Timeline> fall;
    Power shieldPower{"shield", "heroShieldBlink", &HeroMotion::shield, nullptr, nullptr};
    Power magnetPower{"magnet", "heroMagnetBlink", &HeroMotion::magnet, nullptr, nullptr};
};

}  // namespace zumora::fungame
