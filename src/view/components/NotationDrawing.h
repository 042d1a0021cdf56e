#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Rectangle.h"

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

    // What a child sees of the holder's children [from, to) in the holder's space: the glyphs
    // of text pieces and the pictures' frames.
    static engine::gfx::Rectangle ink(const engine::display::DisplayObjectContainer& holder, int from, int to);
    // The height of the stroke of the first fraction bar among children [from, to), if any.
    static std::optional<double> barLine(const engine::display::DisplayObjectContainer& holder, int from, int to);
    // Moves children [from, to) by (dx, dy).
    static void shift(engine::display::DisplayObjectContainer& holder, int from, int to, double dx, double dy);
    // Moves children [from, to) right, when needed, so that their ink starts a clear gap after
    // the right edge of the ink of children [leftFrom, leftTo): an operator never runs into the
    // number before it.
    static void standClear(engine::display::DisplayObjectContainer& holder, int leftFrom, int leftTo, int from,
                           int to);
    // Moves children [from, to) up or down so their ink is centred on the height y.
    static void centreOn(engine::display::DisplayObjectContainer& holder, int from, int to, double y);
    // Joins operand 1 (children [first, op)), the operator ([op, second)) and operand 2
    // ([second, end)): each stands clear of the one before it, and the operator and a plain
    // operand sit on the line of the fraction bar beside them.
    static void joinWithOperator(engine::display::DisplayObjectContainer& holder, int first, int op, int second,
                                 int end);
    // The gap kept between an operator and its neighbours (doubled on the high-density screen).
    static double clearGap();
    // The width the font gives the text at the size: the pen advance that right-aligned lines
    // line up by.
    static double advance(const std::string& font, double size, const std::string& text);
};

}  // namespace zumora
