#pragma once
#include <memory>
#include <string_view>

#include "engine/display/Stage.h"

namespace engine::display {

// Feeds the touch stream to the classic layer the way its objects expect a pointer:
// "mouseDown" on the object under a touch that begins, "mouseUp" on the object under it
// where it ends, wherever it began. A press on a text-entry field gives it the keyboard focus.
class ClassicPointer {
public:
    explicit ClassicPointer(std::weak_ptr<Stage> stage) : stage(std::move(stage)) {}
    // One sample in classic stage units; moves and hovers are not reported to this layer.
    void process(std::string_view phase, double stageX, double stageY);

private:
    std::weak_ptr<Stage> stage;
};

}  // namespace engine::display
