/*
 * Lays a text out in a bitmap font only when it is needed. The setters store a value and mark the
 * layout dirty; the next draw or measurement goes through currentLayout(), which rebuilds it once
 * and then returns the kept one. Several changes between two frames therefore cost a single
 * layout.
 */
#include "engine/display/TextField.h"

namespace engine::display {

TextField::TextField(double width, double height, std::string text, std::string fontName,
                     double fontSize, std::uint32_t color)
    : boxW(width), boxH(height), content(std::move(text)), font(std::move(fontName)),
      size(fontSize), tint(color & 0xFFFFFF) {}

void TextField::setText(std::string value) {
    // Setting the same text again keeps the finished layout.
    if (value != content) content = std::move(value), dirty = true;
}
void TextField::setFontName(std::string value) { font = std::move(value), dirty = true; }
void TextField::setFontSize(double value) { size = value, dirty = true; }
void TextField::setHAlign(gfx::HAlign value) { horizontal = value, dirty = true; }
void TextField::setVAlign(gfx::VAlign value) { vertical = value, dirty = true; }
void TextField::setAutoScale(bool value) { shrink = value, dirty = true; }
void TextField::setKerning(bool value) { kern = value, dirty = true; }
void TextField::setWidth(double w) { boxW = w, dirty = true; }
void TextField::setHeight(double h) { boxH = h, dirty = true; }

const gfx::TextLayout& TextField::currentLayout() {
    if (dirty) {
        laid = {};
        // Stands in until a font is found: a box of 200 x 40 reports an empty extent at (100, 20).
        laid.textBounds = {boxW / 2, boxH / 2, 0, 0};
        laid.fontSize = size;
        // Without its font the field shows nothing and asks again next frame, so a font
        // registered later still appears.
        if (auto f = gfx::BitmapFont::get(font)) {
            laid = f->layout(content, boxW, boxH, {size, horizontal, vertical, shrink, kern});
            dirty = false;
        }
    }
    return laid;
}

double TextField::fontSizeUsed() { return currentLayout().fontSize; }

gfx::Rectangle TextField::textBounds() { return currentLayout().textBounds; }

void TextField::draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) {
    // The colour is applied here and is not part of the layout, which is why setColor() leaves
    // dirty alone.
    for (const gfx::GlyphQuad& g : currentLayout().glyphs) {
        renderer.drawQuad(g.texture.get(), g.rect, toTarget, tint, parentAlpha);
    }
}

}  // namespace engine::display
