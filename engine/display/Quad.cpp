/*
 * Draws a solid rectangle from its own origin by passing a null texture; only the low 24 bits of
 * the colour are kept.
 */
#include "engine/display/Quad.h"

namespace engine::display {

Quad::Quad(double width, double height, std::uint32_t color)
    : qw(width), qh(height), tint(color & 0xFFFFFF) {}

void Quad::setSize(double width, double height) {
    qw = width;
    qh = height;
}

void Quad::draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) {
    renderer.drawQuad(nullptr, localRect(), toTarget, tint, parentAlpha);
}

}  // namespace engine::display
