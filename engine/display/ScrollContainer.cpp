#include "engine/display/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/TouchEvent.h"
#include "engine/gfx/Renderer.h"

namespace engine::display {

namespace {

// The upright box around the w x h rectangle at the origin, carried through m.
gfx::Rectangle boxThrough(const gfx::Matrix& m, double w, double h) {
    gfx::Point corners[4] = {m.transform(0, 0), m.transform(w, 0), m.transform(w, h), m.transform(0, h)};
    double l = corners[0].x, t = corners[0].y, r = l, b = t;
    for (const auto& p : corners) {
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

}  // namespace

std::shared_ptr<ScrollContainer> ScrollContainer::create(double viewWidth, double viewHeight, Axis axis) {
    std::shared_ptr<ScrollContainer> scroller(new ScrollContainer(viewWidth, viewHeight, axis));
    scroller->addChild(scroller->holder);
    // Touches of the children bubble up to the window, which drags its content by them.
    scroller->addEventListener(TouchEvent::TOUCH, [raw = scroller.get()](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) raw->onTouch(*touch);
    });
    return scroller;
}

ScrollContainer::ScrollContainer(double viewWidth, double viewHeight, Axis axis)
    : holder(std::make_shared<DisplayObjectContainer>()), direction(axis), viewW(viewWidth), viewH(viewHeight) {}

void ScrollContainer::setViewSize(double w, double h) {
    viewW = w;
    viewH = h;
    setScrollPosition(offset);
}

double ScrollContainer::maxScrollPosition() const {
    if (holder->numChildren() == 0) return 0;
    // The content's far edge in its own space: scrolling stops where it meets the window's.
    gfx::Rectangle extent = holder->getBounds(holder.get());
    double end = direction == Axis::Horizontal ? extent.right() : extent.bottom();
    double window = direction == Axis::Horizontal ? viewW : viewH;
    return std::max(0.0, end - window);
}

void ScrollContainer::setScrollPosition(double position) {
    if (!std::isfinite(position)) position = 0;
    offset = std::clamp(position, 0.0, maxScrollPosition());
    place();
}

void ScrollContainer::place() {
    holder->setX(direction == Axis::Horizontal ? -offset : 0);
    holder->setY(direction == Axis::Vertical ? -offset : 0);
}

void ScrollContainer::onTouch(TouchEvent& event) {
    auto touch = event.getTouch(this);
    if (!touch) return;
    if (touch->phase() == TouchPhase::BEGAN) {
        dragDistance = 0;
        dragged = false;
        return;
    }
    if (touch->phase() != TouchPhase::MOVED) return;
    gfx::Point move = touch->getMovement(*this);
    double along = direction == Axis::Horizontal ? move.x : move.y;
    dragDistance += std::abs(along);
    if (dragDistance > DRAG_THRESHOLD) dragged = true;
    // The content follows the finger.
    if (dragged) scrollBy(-along);
}

gfx::Rectangle ScrollContainer::getBounds(const DisplayObject* target) const {
    // The window, whatever the content's size.
    return boxThrough(getTransformationMatrix(target), viewW, viewH);
}

std::shared_ptr<DisplayObject> ScrollContainer::hitTest(gfx::Point local) {
    if (!visible() || !touchable() || !localRect().contains(local)) return nullptr;
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    // Between the children the window itself takes the touch, so the content can be dragged
    // from anywhere in it.
    return self();
}

void ScrollContainer::draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) {
    renderer.pushClip(boxThrough(toTarget, viewW, viewH));
    DisplayObjectContainer::draw(renderer, toTarget, parentAlpha);
    renderer.popClip();
}

}  // namespace engine::display
