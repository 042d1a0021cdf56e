#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include <nlohmann/json.hpp>

namespace zumora {

// The start-up splash on the classic layer (laid out in 1024 x 768 and stretched to the
// screen): one frame per label "4X3", "4X3HD", "16X9", "3X2", "3X2HD", and the load bar
// `loader`, whose horizontal scale is the load ratio. The artwork and the bar's place come
// from the installed FW/splash/FWSplash.json; without it plain shapes stand in.
class FWSplash : public engine::display::DisplayObjectContainer {
public:
    FWSplash();

    // Shows the frame of that label; an unknown label keeps the current frame.
    void gotoAndStop(const std::string& label);
    // The label of the frame shown.
    const std::string& currentLabel() const { return frameLabel; }
    // Sets the bar to the load ratio (clamped to 0..1).
    void setProgress(double ratio);
    // The load bar.
    const std::shared_ptr<engine::display::DisplayObject>& loader() const { return bar; }

private:
    std::shared_ptr<engine::display::DisplayObject> frameFor(const std::string& label) const;

    std::shared_ptr<engine::display::DisplayObject> frame;
    std::shared_ptr<engine::display::DisplayObject> bar;
    std::string frameLabel;
    nlohmann::json layout;
};

}  // namespace zumora
