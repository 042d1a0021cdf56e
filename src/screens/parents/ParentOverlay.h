#pragma once
#include <memory>

#include "engine/display/ScopedContainer.h"
#include "view/components/BlackBG.h"

namespace zumora {

// What the parents' gate and the feedback form share: a panel ("parentGateOverlay0000") over a
// backdrop of its own that takes every touch beneath it, with a cross in its corner. The panel
// slides in from above when made; leave() slides it out and then dispatches the outcome. One
// outcome per overlay: after leave() nothing more leaves. The owner takes it off the stage.
class ParentOverlay : public engine::display::ScopedContainer {
public:
    static inline constexpr double SLIDE_SECONDS = 0.7;

    // The cross released: leaves with the overlay's cross outcome.
    virtual void onCross() = 0;
    // True once an outcome is under way.
    bool isLeaving() const { return leaving; }

    std::shared_ptr<BlackBG> backdrop;
    std::shared_ptr<engine::display::DisplayObjectContainer> panel;
    std::shared_ptr<engine::display::DisplayObject> cross;

protected:
    ParentOverlay() = default;
    // Adds the backdrop and the panel with its cross, and starts the slide-in.
    void buildPanel();
    // Slides the panel out and then dispatches the outcome; nothing once already leaving.
    void leave(const char* outcome);
    // The panel has come to rest.
    virtual void arrived() {}

private:
    bool leaving = false;
};

}  // namespace zumora
