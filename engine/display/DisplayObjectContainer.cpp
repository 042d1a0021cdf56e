/*
 * Keeps an ordered list of children, where a later index is drawn over and hit before an earlier
 * one. Adding and removing keep the list and the child's parentRaw in step, since matrices, events
 * and stage lookups climb that link. Both send their events while the child is attached, and
 * listeners may change the tree meanwhile, so removal holds references and looks the position up
 * again afterwards.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/display/Stage.h"

namespace engine::display {

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) {
        core::Trace::log("display", "addChild: no child given");
        return nullptr;
    }
    auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
    // A loop in the tree would make the walks up parentRaw endless.
    if (child.get() == this || (asContainer && asContainer->contains(this))) {
        core::Trace::log("display", "addChild: an object cannot hold itself or an ancestor");
        return child;
    }
    if (child->parentRaw == this) {
        // A child already here only changes place, without events; in a list of 3, addChild passes
        // 3 and the child moves to 2, the top.
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    child->removeFromParent();
    // Clamped after the removal, whose listeners may have changed the count here.
    index = std::clamp(index, 0, numChildren());
    children.insert(children.begin() + index, child);
    child->parentRaw = this;
    child->dispatchEventWith(Event::ADDED, true);
    if (stage()) broadcastStage(*child, Event::ADDED_TO_STAGE);
    return child;
}

void DisplayObjectContainer::broadcastStage(DisplayObject& object, const char* type) {
    // Gather first, so listeners that change the tree do not disturb the walk.
    std::vector<std::shared_ptr<DisplayObject>> all;
    all.push_back(object.self());
    // Walks by index because the list grows, and may move in memory, as each container adds its
    // children; parents come before their descendants.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(all[i].get())) {
            all.insert(all.end(), c->children.begin(), c->children.end());
        }
    }
    for (auto& o : all) {
        if (o) o->dispatchEventWith(type);
    }
}

void DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose) {
    if (!child || child->parentRaw != this) return;
    auto pin = child;
    auto keepSelf = weak_from_this().lock();
    // Sent while still attached, so the event can bubble and stage() still finds the stage.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) broadcastStage(*child, Event::REMOVED_FROM_STAGE);
    // A listener may have moved the child already.
    auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) {
        children.erase(it);
        child->parentRaw = nullptr;
    }
    // After the erase above parentRaw is null, so dispose does not call back in; a child that a
    // listener moved is disposed all the same.
    if (dispose) child->dispose();
}

void DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (auto c = getChildAt(index)) removeChild(c, dispose);
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    begin = std::max(begin, 0);
    // The end is inclusive and each removal closes the gap: with A B C D, 1 to 2 removes index 1
    // twice, B then C.
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return children[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : children) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children[i].get() == child) return i;
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    auto pin = children[old];
    children.erase(children.begin() + old);
    children.insert(children.begin() + index, pin);
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a,
                                          const std::shared_ptr<DisplayObject>& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia >= 0 && ib >= 0) std::swap(children[ia], children[ib]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->parentRaw) {
        if (object == this) return true;
    }
    return false;
}

gfx::Rectangle DisplayObjectContainer::getBounds(const DisplayObject* target) const {
    if (children.empty()) {
        // An empty container is a zero-sized rectangle at its own origin, so setWidth leaves it
        // unchanged.
        gfx::Point p = getTransformationMatrix(target).transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    gfx::Rectangle r = children.front()->getBounds(target);
    for (std::size_t i = 1; i < children.size(); ++i) r = r.united(children[i]->getBounds(target));
    return r;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(gfx::Point local) {
    if (!visible() || !touchable()) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        const auto& child = children[i];
        auto hit = child->hitTest(child->transformationMatrix().inverted().transform(local));
        if (hit) return hit;
    }
    // The container itself is never the hit, so a point between its children falls through to what
    // lies behind.
    return nullptr;
}

void DisplayObjectContainer::draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        DisplayObject& child = *children[i];
        double a = parentAlpha * child.alpha();
        // Alpha multiplies down the tree, 0.5 in 0.5 giving 0.25, and at 0 the whole subtree is
        // skipped.
        if (!child.visible() || a <= 0) continue;
        child.draw(renderer, child.transformationMatrix().then(toTarget), a);
    }
}

DisplayObjectContainer::~DisplayObjectContainer() {
    // Others may still hold the children, and their parentRaw would dangle.
    for (auto& c : children) c->parentRaw = nullptr;
}

void DisplayObjectContainer::disposeContent() {
    // A copy, since a child's dispose removes it from the list being walked.
    auto all = children;
    for (auto& c : all) c->dispose();
    for (auto& c : children) c->parentRaw = nullptr;
    children.clear();
}

}  // namespace engine::display
