#pragma once
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// A count of identical pictures in touching rows of five.
class ImageDisplay : public engine::display::DisplayObjectContainer {
public:
    // The clip whose frames are the countable objects.
    static inline constexpr const char* CLIP = "ImageDisplay";

    // _ans is not used; _num is the number text (its ones digit is the count); rndNum picks
    // the object.
    ImageDisplay(const std::string& _ans, const std::string& _num, int rndNum = 0);

    // How many pictures a number text draws.
    static int count(const std::string& _num);
};

}  // namespace zumora
