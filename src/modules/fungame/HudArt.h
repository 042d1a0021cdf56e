#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

namespace zumora::fungame::hudart {

// The display factory's objects as the heads-up display and the popups build them, typed:
// a picture of the level atlas ("name" + "0000") centred on (x, y), added to the parent.
std::shared_ptr<engine::display::Image> picture(engine::display::DisplayObjectContainer& parent, const std::string& name,
                                                double x, double y);
// A frame animation of the level atlas, stopped, centred on (x, y).
std::shared_ptr<engine::display::MovieClip> animation(engine::display::DisplayObjectContainer& parent,
                                                      const std::string& prefix, double x, double y, double fps,
                                                      bool loop = false);
// A text of the side game's font in a box of w x h, shrunk to fit, centred on (x, y).
std::shared_ptr<engine::display::TextField> text(engine::display::DisplayObjectContainer& parent, const std::string& content,
                                                 double size, double x, double y, double w, double h,
                                                 std::uint32_t color = 0xFFFFFF);

}  // namespace zumora::fungame::hudart
