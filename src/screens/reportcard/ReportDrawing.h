#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "engine/gfx/BitmapFont.h"

namespace zumora {

// The pictures, texts and places the report card's frame and pages are made of. Design points
// are converted to the aspect class; HD points are taken as they are and doubled in "4X3HD".
struct ReportDrawing {
    ReportDrawing() = delete;

    static inline constexpr std::uint32_t WHITE = 0xFFFFFF;
    static inline constexpr std::uint32_t GREEN = 0x90CC65;   // right answers
    static inline constexpr std::uint32_t YELLOW = 0xF8E008;  // scores, times, headings
    static inline constexpr std::uint32_t BLUE = 0x25CFFF;    // level names of the log
    static inline constexpr std::uint32_t RED = 0xFF0000;     // empty pages

    // A picture of the report card's atlas.
    static std::shared_ptr<engine::display::Image> image(const std::string& texture);
    // A text of the card's font in a box of H(w) x H(h), pivot at its centre, or at its top-left
    // corner when left-aligned.
    static std::shared_ptr<engine::display::TextField> text(double w, double h, const std::string& value, double size,
                                                            std::uint32_t colour = WHITE,
                                                            engine::gfx::HAlign align = engine::gfx::HAlign::Center);
    // The up-and-down list of the Topics and Activity Log pages at (60, 20): 800 design points
    // wide (so it ends within the screen of every class) and 610 HD high; in "4X3HD" 100 right
    // and hdDown down, in "3X2" 35 left and 40 wider.
    static std::shared_ptr<engine::display::ScrollContainer> pageList(double hdDown);
    // Places the object at a design point, or at an HD point.
    static void at(const std::shared_ptr<engine::display::DisplayObject>& object, double x, double y);
    static void atHD(const std::shared_ptr<engine::display::DisplayObject>& object, double x, double y);
};

}  // namespace zumora
