#include "engine/display/ClassicPointer.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Touch.h"

namespace engine::display {

void ClassicPointer::process(std::string_view phase, double x, double y) {
    auto st = stage.lock();
    if (!st) return;
    const char* type = phase == TouchPhase::BEGAN   ? MouseEvent::MOUSE_DOWN
                       : phase == TouchPhase::ENDED ? MouseEvent::MOUSE_UP
                                                    : nullptr;
    if (!type) return;
    if (auto target = st->hitTest({x, y})) {
        MouseEvent event(type, x, y);
        target->dispatchEvent(event);
    }
}

}  // namespace engine::display
