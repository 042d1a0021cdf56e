/*
 * Draws a texture stretched to the quad's current size. A null texture is replaced by an empty
 * one, so the other methods use tex without a null check.
 */
#include "engine/display/Image.h"

namespace engine::display {

namespace {
std::shared_ptr<gfx::Texture> orEmpty(std::shared_ptr<gfx::Texture> t) {
    return t ? std::move(t) : std::make_shared<gfx::Texture>();
}
}  // namespace

// The base is initialised first, so the size is read before the texture is moved from.
Image::Image(std::shared_ptr<gfx::Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), tex(orEmpty(std::move(texture))) {}

void Image::setTexture(std::shared_ptr<gfx::Texture> texture) { tex = orEmpty(std::move(texture)); }

void Image::readjustSize() { setSize(tex->width(), tex->height()); }

void Image::draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) {
    if (tex->empty()) return;
    gfx::Rectangle quad = localRect();
    // A 100 wide texture on a 200 wide quad gives sx = 2, so a region 80 wide at offset 10 is
    // drawn at 20, 160 wide.
    double sx = quad.width / tex->width(), sy = quad.height / tex->height();
    const gfx::Rectangle& region = tex->sourceRegion();
    renderer.drawQuad(tex.get(), {tex->offsetX() * sx, tex->offsetY() * sy, region.width * sx, region.height * sy},
                      toTarget, color(), parentAlpha);
}

void Image::disposeContent() {
    // Textures belong to the catalogue; the image only lets go of its reference.
    tex = std::make_shared<gfx::Texture>();
}

}  // namespace engine::display
