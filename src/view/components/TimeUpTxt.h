#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {
class TextField;
}

namespace zumora {

// The text "Time up!" of the overlay at the end of the bonus round.
class TimeUpTxt : public engine::display::DisplayObjectContainer {
public:
    TimeUpTxt();
    std::shared_ptr<engine::display::TextField> tf;
};

}  // namespace zumora
