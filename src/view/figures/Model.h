#pragma once
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// A number as base-ten blocks: hundred flats stacked, then ten rods, then unit cubes in
// columns of five, left to right.
class Model : public engine::display::DisplayObjectContainer {
public:
    // _ans is not used; _num is the number text (truncated; not a number gives no blocks).
    Model(const std::string& _ans, const std::string& _num);

    // How many flats, rods and cubes the number draws.
    struct Counts {
        int hundreds = 0, tens = 0, units = 0;
    };
    static Counts counts(const std::string& _num);
};

}  // namespace zumora
