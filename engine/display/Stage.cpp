/*
 * Fits the stage into a viewport, finds what lies under a point and tracks the keyboard focus. The
 * area and the pixel conversion both derive from the letterbox matrix, so they agree. Focus is
 * held weakly and checked when asked for.
 */
#include "engine/display/Stage.h"

#include <algorithm>

namespace engine::display {

Stage::Stage(double width, double height, std::uint32_t color) : w(width), h(height), background(color) {}

void Stage::setStageSize(double width, double height) {
    w = width;
    h = height;
}

std::shared_ptr<DisplayObject> Stage::hitTest(gfx::Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Children come first, so one reaching past the stage's edges can still be hit.
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    return gfx::Rectangle{0, 0, w, h}.contains(local) ? self() : nullptr;
}

gfx::Matrix Stage::letterbox(double cw, double ch, double vw, double vh) {
    // An empty size gives the identity, avoiding a division by zero and keeping the matrix
    // invertible for viewportToStage().
    if (cw <= 0 || ch <= 0 || vw <= 0 || vh <= 0) return gfx::Matrix::scaling(1, 1);
    const double s = std::min(vw / cw, vh / ch);
    // 800x600 in 1920x1080: the scale is min(2.4, 1.8) = 1.8, leaving bars of 240 at each side.
    return gfx::Matrix::scaling(s, s).then(gfx::Matrix::translation((vw - cw * s) / 2, (vh - ch * s) / 2));
}

gfx::Matrix Stage::viewportMatrix(double vw, double vh) const { return letterbox(w, h, vw, vh); }

gfx::Rectangle Stage::viewportArea(double vw, double vh) const {
    const gfx::Matrix m = viewportMatrix(vw, vh);
    const gfx::Point topLeft = m.transform(0, 0), bottomRight = m.transform(w, h);
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

gfx::Point Stage::viewportToStage(double px, double py, double vw, double vh) const {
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
    // Stored before the events go out, so their handlers already see the new focus.
    focused = object;
    if (previous) previous->dispatchEventWith("focusOut");
    if (object) object->dispatchEventWith("focusIn");
}

}  // namespace engine::display
