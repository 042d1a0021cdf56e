/*
 * Moves a bubble by chaining tweens: a quick scale-up runs beside a long rise to near the top,
 * then comes a short exit above it and the rise again from the bottom. upTween holds the current
 * leg, so removing that tween breaks the chain. The callbacks hold bubble and motion weakly, and
 * the loop ends when either is gone.
 */
#include "view/components/BubbleMotion.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/OwnerRef.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleView.h"
#include "engine/core/RunState.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;

std::shared_ptr<BubbleMotion> BubbleMotion::create(const std::shared_ptr<BubbleView>& bubble) {
    std::shared_ptr<BubbleMotion> motion(new BubbleMotion());
    motion->start(bubble);
    return motion;
}

void BubbleMotion::start(const std::shared_ptr<BubbleView>& bubble) {
    bubble->setScale(0);
    Juggler::main()
        .tween(bubble, 0.1, engine::anim::Easing::backOut)
        ->animate(Property::SCALE_X, 1)
        .animate(Property::SCALE_Y, 1);
    rise(bubble);
}

void BubbleMotion::rise(const std::shared_ptr<BubbleView>& bubble) {
    bubble->setY(starHelper::getYPos(620));
    // upTime is read as each rise starts, so a change takes effect on the next one.
    upTween = Juggler::main().tween(bubble, upTime);
    upTween->animate(Property::Y, starHelper::getYPos(10));
    std::weak_ptr<BubbleView> weak = bubble;
    // This needs create() to have put the motion in a shared_ptr before start() runs; otherwise
    // the weak pointer would be empty.
    std::weak_ptr<BubbleMotion> weakSelf = weak_from_this();
    upTween->onComplete([weak, weakSelf] {
        auto me = weak.lock();
        auto motion = weakSelf.lock();
        if (!me || !motion) return;
        motion->upTween = Juggler::main().tween(me, 0.1);
        motion->upTween->animate(Property::Y, starHelper::getYPos(-30));
        motion->upTween->onComplete([weak, weakSelf] {
            // Past the top unpopped: up again from the bottom, so a right answer that got
            // away can still be popped and the question can end.
            auto again = weak.lock();
            auto motion = weakSelf.lock();
            if (again && motion) motion->rise(again);
        });
    });
}

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("BubbleMotion", engine::core::RunState::Depth::Game, [] {
        // upTime is static, so without this a changed speed would outlast its bubbles.
        BubbleMotion::upTime = 8;
    });
}  // namespace

}  // namespace zumora
