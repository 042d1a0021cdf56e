/*
 * Fades one image, kept in a function-local static, over the stage. upAnim makes it when needed
 * and runs the caller's callback once it covers the screen; dwnAnim fades it out and detaches it.
 * The slot keeps its reference after that, so the next upAnim uses the same image again.
 */
#include "view/components/TransitionScreenView.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "view/display/starHelper.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

std::shared_ptr<engine::display::Image>& slot() {
    static std::shared_ptr<engine::display::Image> image;
    return image;
}

std::shared_ptr<engine::display::Image> ensurePicture() {
    auto& image = slot();
    // A disposed image still leaves a non-null pointer in the slot, so both conditions are needed.
    if (!image || image->isDisposed()) image = starHelper::getImage("TransitionScreen");
    return image;
}

void putOnTop(const std::shared_ptr<engine::display::Image>& image) {
    // With no stage the picture is not attached, but the callers still make their tweens, so the
    // callback of upAnim does not depend on a stage.
    if (starHelper::stageRef) starHelper::stageRef->addChild(image);
}

}  // namespace

void TransitionScreenView::upAnim(engine::anim::OwnedCall<void()> callack) {
    auto image = ensurePicture();
    putOnTop(image);
    image->setAlpha(0);
    auto tween = engine::anim::Juggler::main().tween(image, UP_SECONDS);
    tween->animate(engine::anim::Property::ALPHA, 1);
    if (callack) tween->onComplete(std::move(callack));
}

void TransitionScreenView::dwnAnim() {
    auto image = slot();
    if (!image) return;
    if (image->isDisposed()) image = ensurePicture();
    putOnTop(image);
    // The fade starts from full cover, whatever alpha the picture had, including one that was just
    // made again.
    image->setAlpha(1);
    std::weak_ptr<engine::display::Image> weak = image;
    engine::anim::Juggler::main()
        .tween(image, DOWN_SECONDS)
        ->animate(engine::anim::Property::ALPHA, 0)
        .onComplete([weak] {
            if (auto picture = weak.lock()) picture->removeFromParent();
        });
}

std::shared_ptr<engine::display::Image> TransitionScreenView::picture() { return slot(); }

void TransitionScreenView::reset() { slot().reset(); }

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("TransitionScreenView", engine::core::RunState::Depth::Game, [] {
        TransitionScreenView::reset();
    });
}  // namespace

}  // namespace zumora
