#pragma once
#include <memory>
#include <string>

#include "engine/anim/Tweenable.h"
#include "engine/core/LiveCount.h"
#include "engine/display/EventDispatcher.h"
#include "engine/gfx/Matrix.h"
#include "engine/gfx/Renderer.h"

namespace engine::display {

class DisplayObjectContainer;
class Stage;

// A node of the display tree. Held by shared_ptr; knows its parent weakly. Its own origin is
// its pivot: position, scale and rotation all act around it. Rotation is in radians.
// Tweens drive its numeric properties through the Tweenable interface.
class DisplayObject : public EventDispatcher,
                      public anim::Tweenable,
                      public core::LiveCounted<DisplayObject> {
public:
    ~DisplayObject() override;

    double getTweenProperty(anim::Property property) const override;
    void setTweenProperty(anim::Property property, double value) override;

    double x() const { return posX; }
    double y() const { return posY; }
    double pivotX() const { return pivX; }
    double pivotY() const { return pivY; }
    double scaleX() const { return sclX; }
    double scaleY() const { return sclY; }
    double rotation() const { return rot; }
    double alpha() const { return alph; }
    bool visible() const { return shown; }
    bool touchable() const { return touches; }
    const std::string& name() const { return label; }
    void setX(double v) { posX = v; }
    void setY(double v) { posY = v; }
    void setPivotX(double v) { pivX = v; }
    void setPivotY(double v) { pivY = v; }
    void setScaleX(double v) { sclX = v; }
    void setScaleY(double v) { sclY = v; }
    // Sets both scales.
    void setScale(double v) { sclX = sclY = v; }
    // Sets the rotation, kept in [-pi, pi].
    void setRotation(double radians);
    // Sets alpha, clamped to [0, 1].
    void setAlpha(double v);
    void setVisible(bool v) { shown = v; }
    void setTouchable(bool v) { touches = v; }
    void setName(std::string v) { label = std::move(v); }

    // Width and height of the bounds in the parent's space (scale and rotation included).
    double width() const;
    double height() const;
    // Scales the object so its bounds in the parent's space get this width or height.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The container holding this object, if any.
    std::shared_ptr<DisplayObjectContainer> parent() const;
    // The top-most ancestor (the object itself when it has no parent).
    std::shared_ptr<DisplayObject> root();
    // The stage this object is shown on, if it is on one.
    std::shared_ptr<Stage> stage();
    // Detaches the object from its parent; with dispose, disposes it too.
    void removeFromParent(bool dispose = false);
    // Drops listeners, tweens, delayed calls and timers, disposes the children and detaches the
    // object, for the whole subtree. Safe to call again; the object stays a valid empty
    // object while anyone holds it.
    virtual void dispose();
    bool isDisposed() const { return disposed; }

    // Position, pivot, scale and rotation as a matrix from this object's space to its parent's.
    gfx::Matrix transformationMatrix() const;
    // The matrix from this object's space to target's; to the root's space when target is null.
    gfx::Matrix getTransformationMatrix(const DisplayObject* target) const;
    // Bounds in target's space (the root's when null). A text field counts with its whole box.
    virtual gfx::Rectangle getBounds(const DisplayObject* target) const;
    // Bounds in the parent's space.
    gfx::Rectangle bounds() const;
    // A point of this object's space in the root's space, and back.
    gfx::Point localToGlobal(gfx::Point local) const;
    gfx::Point globalToLocal(gfx::Point global) const;
    // The top-most visible, touchable object under the point (given in this object's space).
    virtual std::shared_ptr<DisplayObject> hitTest(gfx::Point local);

    // Draws the object through toTarget (its own space to the target's pixels).
    virtual void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) = 0;

    // This object as a shared_ptr (null while it is not owned by one).
    std::shared_ptr<DisplayObject> self() {
        return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
    }

protected:
    DisplayObject() = default;
    // The object's own rectangle in its space, for leaves.
    virtual gfx::Rectangle localRect() const { return {}; }
    std::shared_ptr<EventDispatcher> bubbleParent() const override;
    // Subclasses release their content here; called once, by dispose().
    virtual void disposeContent() {}

private:
    friend class DisplayObjectContainer;
    static gfx::Matrix toRoot(const DisplayObject* object);
    double posX = 0, posY = 0, pivX = 0, pivY = 0, sclX = 1, sclY = 1, rot = 0, alph = 1;
    bool shown = true, touches = true, disposed = false;
    std::string label;
    // The parent, known weakly: parent() resolves it through the parent's own weak
    // self-reference, so children added inside a container's constructor are found too.
    // The parent clears it when it lets go of the child or is destroyed.
    DisplayObjectContainer* parentRaw = nullptr;
};

}  // namespace engine::display
