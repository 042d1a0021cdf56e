/*
 * Sizes the root of a display tree, maps between stage units and viewport pixels, and keeps track
 * of the keyboard focus. The focus is held weakly, so the stage never keeps the object alive, and
 * it is checked again on each query.
 */
#include "engine/display/Stage.h"

namespace engine::display {

Stage::Stage(double width, double height, std::uint32_t color) : w(width), h(height), background(color) {}

void Stage::setStageSize(double width, double height) {
    w = width;
    h = height;
}

std::shared_ptr<DisplayObject> Stage::hitTest(gfx::Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Children are asked first, so the stage is only the fallback.
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    return gfx::Rectangle{0, 0, w, h}.contains(local) ? self() : nullptr;
}

gfx::Matrix Stage::viewportMatrix(double vw, double vh) const {
    return gfx::Matrix::scaling(w > 0 ? vw / w : 1, h > 0 ? vh / h : 1);
}

gfx::Point Stage::viewportToStage(double px, double py, double vw, double vh) const {
    // Undoes the stretch: a stage 320 wide over 640 pixels scales by 2, so pixel 100 becomes 50.
    return viewportMatrix(vw, vh).inverted().transform(px, py);
}

std::shared_ptr<DisplayObject> Stage::focus() {
    auto object = focused.lock();
    if (object && object->isDisposed()) {
        focused.reset();
        return nullptr;
    }
    // An object given the focus before it is added gets the keyboard once it is on the stage.
    return object && object->stage().get() == this ? object : nullptr;
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& object) {
    auto previous = focused.lock();
    if (previous == object) return;
    // Stored before either event goes out, so a listener that asks for the focus already sees the
    // change.
    focused = object;
    if (previous) previous->dispatchEventWith("focusOut");
    if (object) object->dispatchEventWith("focusIn");
}

}  // namespace engine::display
