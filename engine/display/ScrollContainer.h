#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

class TouchEvent;

// A window of viewWidth x viewHeight onto a larger content that scrolls along one axis: a
// finger or the pressed mouse drags it, the wheel turns it, and the offset stays within the
// content. Only what lies inside the window is drawn and can be touched. Children go into
// content(); the offset stays while the window is hidden or off the stage.
class ScrollContainer : public DisplayObjectContainer {
public:
    enum class Axis { Horizontal, Vertical };
    // A drag shorter than this (in the window's own units) still counts as a tap.
    static inline constexpr double DRAG_THRESHOLD = 10;
    // Window units one wheel notch scrolls.
    static inline constexpr double WHEEL_STEP = 40;

    static std::shared_ptr<ScrollContainer> create(double viewWidth, double viewHeight, Axis axis);

    // The scrolled holder of the children.
    const std::shared_ptr<DisplayObjectContainer>& content() const { return holder; }
    Axis axis() const { return direction; }
    double viewWidth() const { return viewW; }
    double viewHeight() const { return viewH; }
    void setViewSize(double w, double h);

    // How far the content is scrolled (0 at its start), and the most it can be.
    double scrollPosition() const { return offset; }
    double maxScrollPosition() const;
    // Scrolls to the position, held within 0..maxScrollPosition().
    void setScrollPosition(double position);
    void scrollBy(double delta) { setScrollPosition(offset + delta); }
    // One wheel turn: positive notches scroll back towards the start, as desktop wheels do.
    void wheel(double notches) { scrollBy(-notches * WHEEL_STEP); }

    // True from the moment the touch in progress (or the last one) moved the content further
    // than a tap may; a child's tap handler ignores its release then.
    bool wasDragged() const { return dragged; }

    gfx::Rectangle getBounds(const DisplayObject* target) const override;
    std::shared_ptr<DisplayObject> hitTest(gfx::Point local) override;
    void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) override;

protected:
    gfx::Rectangle localRect() const override { return {0, 0, viewW, viewH}; }

private:
    ScrollContainer(double viewWidth, double viewHeight, Axis axis);
    void onTouch(TouchEvent& event);
    void place();

    std::shared_ptr<DisplayObjectContainer> holder;
    Axis direction;
    double viewW, viewH;
    double offset = 0;
    double dragDistance = 0;
    bool dragged = false;
};

}  // namespace engine::display
