#include "engine/gfx/FrameSignature.h"

#include <bit>

namespace engine::gfx {

void FrameSignature::mix(std::uint64_t v) {
    // FNV-1a over the value's bytes: cheap, and order-sensitive, as drawing is.
    for (int i = 0; i < 8; ++i) {
        hash ^= (v >> (8 * i)) & 0xFF;
        hash *= 1099511628211ull;
    }
}

void FrameSignature::mix(double v) { mix(std::bit_cast<std::uint64_t>(v)); }

void FrameSignature::beginFrame(std::uint32_t clearRgb) {
    hash = 14695981039346656037ull;
    mix(std::uint64_t(clearRgb));
}

void FrameSignature::drawQuad(const Texture* texture, const Rectangle& local, const Matrix& m, std::uint32_t tint,
                              double alpha) {
    if (texture && !texture->empty()) {
        mix(texture->textureSource()->id());
        const Rectangle& r = texture->sourceRegion();
        for (double v : {r.x, r.y, r.width, r.height}) mix(v);
    } else {
        mix(std::uint64_t(0));
    }
    for (double v : {local.x, local.y, local.width, local.height, m.a, m.b, m.c, m.d, m.tx, m.ty, alpha}) mix(v);
    mix(std::uint64_t(tint));
}

void FrameSignature::applyClip(const Rectangle* r) {
    // A change of the limit changes what the following quads put on the screen.
    mix(std::uint64_t(r ? 1 : 2));
    if (r) for (double v : {r->x, r->y, r->width, r->height}) mix(v);
}

}  // namespace engine::gfx
