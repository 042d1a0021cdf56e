#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// A number in large digits on its backdrop with the asked digit underlined.
class Underlined : public engine::display::DisplayObjectContainer {
public:
    // _ans: the underlined place counted from the number's right end; _num: the number text.
    Underlined(const std::string& _ans, const std::string& _num);

    // The digits and the underline, shrunk together to fit the backdrop.
    std::shared_ptr<engine::display::DisplayObjectContainer> row;
};

}  // namespace zumora
