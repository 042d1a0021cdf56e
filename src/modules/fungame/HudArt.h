#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

namespace zumora::fungame::hudart {

// A picture of the level atlas ("name" + "0000"), centred on (x, y), added to the parent.
std::shared_ptr<engine::display::Image> picture(engine::display::DisplayObjectContainer& parent, const std::string& name,
                                                double x, double y);
// A frame animation of the level atlas, every frame whose name begins with the prefix, on the
// side game's clock, stopped on its first frame, centred on (x, y).
std::shared_ptr<engine::display::MovieClip> animation(engine::display::DisplayObjectContainer& parent,
                                                      const std::string& prefix, double x, double y, double fps);
// A text of the side game's font in a box of w x h, shrunk to fit, centred on (x, y), taking
// no touches.
std::shared_ptr<engine::display::TextField> text(engine::display::DisplayObjectContainer& parent, const std::string& content,
                                                 double size, double x, double y, double w, double h,
                                                 std::uint32_t color = 0xFFFFFF, const std::string& font = "fgdimbo");

}  // namespace zumora::fungame::hudart
