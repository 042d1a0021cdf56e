#pragma once
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine::display {

// A display object holding children, drawn in order (the last on top). Adding a child that
// has a parent moves it here; adding it again moves it to the top.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Adds the child on top; returns it. A null child, the container itself or one of its
    // ancestors is refused (logged).
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Adds the child at index (clamped to 0..numChildren).
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes the child (and disposes it when asked); nothing when it is not a child.
    void removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    // Removes the children from begin to end (inclusive; -1 means the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);
    int numChildren() const { return int(children.size()); }
    // The child at index (negative counts from the end); nothing when out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child of that name.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // Position of the child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    // Moves the child to index (clamped).
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    // True for the container itself and everything below it.
    bool contains(const DisplayObject* object) const;

    gfx::Rectangle getBounds(const DisplayObject* target) const override;
    std::shared_ptr<DisplayObject> hitTest(gfx::Point local) override;
    void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) override;

protected:
    void disposeContent() override;

private:
    void broadcastStage(DisplayObject& object, const char* type);
    std::vector<std::shared_ptr<DisplayObject>> children;
};

}  // namespace engine::display
