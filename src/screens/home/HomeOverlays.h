#pragma once
#include <memory>

#include "engine/core/Given.h"
#include "engine/display/DisplayObject.h"

namespace zumora {

// Makes the overlays the home screen opens that belong to the parents' area: a new parents'
// gate (an overlay of the GPU stage that reports "ON_SUCCESS" or "ON_CROSS" once) and a new
// feedback form ("ON_CROSS" or "ON_SUBMIT"). Root gives the parents' area's own; with none
// given, or when one makes nothing, nothing behind the gate opens.
class HomeOverlays : public engine::core::Given<HomeOverlays> {
public:
    virtual ~HomeOverlays() = default;
    virtual std::shared_ptr<engine::display::DisplayObject> gate() = 0;
    virtual std::shared_ptr<engine::display::DisplayObject> feedback() = 0;
};

}  // namespace zumora
