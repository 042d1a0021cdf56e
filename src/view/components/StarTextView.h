#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace zumora {

// One text of the number notation drawn as positioned pieces (texts and fraction bars) around
// the view's origin, all in one colour: panel values, operands in boxes and number-line
// labels. The caller places the view and usually fits it into a box.
class StarTextView : public engine::display::DisplayObjectContainer {
public:
    // The mechanic of number-line labels.
    static inline constexpr const char* LINE_POP = "linePop";

    // Builds every piece at once; size is kept for callers that pass it and has no effect.
    explicit StarTextView(const std::string& text, const std::string& font = "dimboFW",
                          const std::string& mechanic = "", double size = 25, std::uint32_t color = 0xFFFB8D);

    // The piece of a text drawn as one piece, or the first piece of a spaced text; else null.
    std::shared_ptr<engine::display::TextField> inputTxt;

    // The fraction routine: numerator over the bar over denominator at (x, y), or one plain
    // left-aligned operand; returns the width the operator placement works from.
    double dispDivision(const std::string& text, double x, double y);

private:
    std::shared_ptr<engine::display::TextField> piece(double w, double h, double size, const std::string& font,
                                                      const std::string& content, double x, double y,
                                                      bool leftAligned = false);
    void drawMixed(const std::string& text);
    void drawSpaced(const std::string& text);
    void drawFraction(const std::string& text);
    void drawLineLabel(const std::string& text);
    void drawAsWritten(const std::string& text);

    std::string fontName, mechanicName;
    std::uint32_t tint;
};

}  // namespace zumora
