#pragma once
#include <map>
#include <memory>
#include <string_view>

#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"

namespace engine::display {

// Turns touch samples in stage units into touch events of the stage's tree. The began phase
// goes to the top-most visible, touchable object under the finger; that object (and its
// ancestors, by bubbling) receives every later phase of the touch, wherever the finger is.
class TouchProcessor {
public:
    explicit TouchProcessor(std::weak_ptr<Stage> stage) : stage(std::move(stage)) {}

    // One sample of touch id in the named phase at the stage point.
    void processTouch(int id, std::string_view phase, double stageX, double stageY);
    // Ends every open touch where it last was (the window lost focus).
    void cancelTouches();
    // Touches begun and not yet ended.
    int openTouches() const { return int(open.size()); }

private:
    struct Open {
        double x, y;
        std::weak_ptr<DisplayObject> target;
    };
    void send(const std::shared_ptr<DisplayObject>& to, const Touch& touch);

    std::weak_ptr<Stage> stage;
    std::map<int, Open> open;
    std::weak_ptr<DisplayObject> hoverTarget;
    double hoverX = 0, hoverY = 0;
};

}  // namespace engine::display
