#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/gfx/BitmapFont.h"

namespace engine::display {

// A text in a bitmap font, set inside a box of width x height. The box is the field's size
// for bounds and touches; the glyphs' own extent is textBounds(). With autoScale the glyph
// size shrinks (never grows) until the text fits the box.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text, std::string fontName,
              double fontSize = 12, std::uint32_t color = 0x000000);

    const std::string& text() const { return content; }
    void setText(std::string value);
    const std::string& fontName() const { return font; }
    void setFontName(std::string value);
    // The size asked for; fontSizeUsed() is the one drawn after auto-scaling.
    double fontSize() const { return size; }
    void setFontSize(double value);
    double fontSizeUsed();
    std::uint32_t color() const { return tint; }
    void setColor(std::uint32_t rgb) { tint = rgb & 0xFFFFFF; }
    gfx::HAlign hAlign() const { return horizontal; }
    void setHAlign(gfx::HAlign value);
    gfx::VAlign vAlign() const { return vertical; }
    void setVAlign(gfx::VAlign value);
    bool autoScale() const { return shrink; }
    void setAutoScale(bool value);
    bool kerning() const { return kern; }
    void setKerning(bool value);
    // Kept for callers that set it: every text is drawn in one batch with its neighbours
    // whenever they share a picture, batchable or not.
    bool batchable() const { return batch; }
    void setBatchable(bool value) { batch = value; }
    // Bold has no effect on bitmap fonts; kept because the factory sets it.
    bool bold() const { return isBold; }
    void setBold(bool value) { isBold = value; }

    // The box.
    double boxWidth() const { return boxW; }
    double boxHeight() const { return boxH; }
    // Setting width or height changes the box, not the scale.
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The extent of the glyphs in the field's own space (zero-sized, centred, for no glyph).
    gfx::Rectangle textBounds();

    void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) override;

protected:
    gfx::Rectangle localRect() const override { return {0, 0, boxW, boxH}; }

private:
    const gfx::TextLayout& currentLayout();

    double boxW, boxH;
    std::string content, font;
    double size;
    std::uint32_t tint;
    gfx::HAlign horizontal = gfx::HAlign::Center;
    gfx::VAlign vertical = gfx::VAlign::Center;
    bool shrink = false, kern = true, batch = false, isBold = false;
    bool dirty = true;
    gfx::TextLayout laid;
};

}  // namespace engine::display
