#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/gfx/BitmapFont.h"

namespace zumora {

// The two kinds of piece every notation drawing is made of: a bitmap-font text whose box is
// centred on its position, and the fraction bar placed by its top-left corner. Box sizes and
// font sizes are design values (doubled in "4X3HD" by the factory); positions are already in
// the holder's own units.
class NotationDrawing {
public:
    NotationDrawing() = delete;

    // The atlas and picture of the fraction bar, the same in every mode.
    static inline constexpr const char* BAR_ATLAS = "SplashScreenAssets";
    static inline constexpr const char* BAR_TEXTURE = "divSymbol0000";

    // A text piece of a w x h box at the font size, added to holder at (x, y).
    static std::shared_ptr<engine::display::TextField> text(engine::display::DisplayObjectContainer& holder, double w,
                                                            double h, double size, const std::string& font,
                                                            const std::string& content, double x, double y,
                                                            engine::gfx::HAlign align = engine::gfx::HAlign::Center);
    // The fraction bar at its own size, top-left corner at (x, y).
    static std::shared_ptr<engine::display::Image> bar(engine::display::DisplayObjectContainer& holder, double x,
                                                       double y);
    // The width of a piece's glyphs (not of its box).
    static double textWidth(const std::shared_ptr<engine::display::TextField>& piece);
    // The height of a piece's glyphs.
    static double textHeight(const std::shared_ptr<engine::display::TextField>& piece);
};

}  // namespace zumora
