#include "engine/gfx/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"

namespace engine::gfx {

namespace {

// How long a picture that can be decoded again is kept when it is not drawn.
constexpr double UNUSED_MS = 5000;
// How far ahead in the frame before a quad is looked for: further than this, the quads in
// between count as changed (a screen switch changes nearly everything anyway).
constexpr std::size_t LOOK_AHEAD = 64;
// At most this many boxes are drawn and sent; more are merged.
constexpr std::size_t MOST_BOXES = 16;
// Pictures drawn at another size up to this many pixels, and at that size for this many frames
// in a row, are drawn from a copy at that size.
constexpr int STEADY_FRAMES = 8;
constexpr long long MOST_SCALED = 512 * 512;
// Beyond this share of the target, the whole is drawn: one box costs less than many.
constexpr double WHOLE_SHARE = 0.85;

int mul255(int a, int b) { return (a * b + 127) / 255; }

pixman_color_t colour16(int a, int r, int g, int b) {
    return {std::uint16_t(r * 257), std::uint16_t(g * 257), std::uint16_t(b * 257), std::uint16_t(a * 257)};
}

pixman_transform_t fixedTransform(const Matrix& m) {
    pixman_transform_t t;
    t.matrix[0][0] = pixman_double_to_fixed(m.a);
    t.matrix[0][1] = pixman_double_to_fixed(m.c);
    t.matrix[0][2] = pixman_double_to_fixed(m.tx);
    t.matrix[1][0] = pixman_double_to_fixed(m.b);
    t.matrix[1][1] = pixman_double_to_fixed(m.d);
    t.matrix[1][2] = pixman_double_to_fixed(m.ty);
    t.matrix[2][0] = 0;
    t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    return t;
}

void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
void mix(std::uint64_t& h, double v) { mix(h, std::bit_cast<std::uint64_t>(v)); }

}  // namespace

PixelBox PixelBox::intersected(const PixelBox& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

// A picture as drawn: its pixels once, premultiplied, in the renderer's own copy.
// A region of a picture made ready to draw: tinted, and at the size it is drawn at.
struct SoftwareRenderer::Scaled {
    Rectangle region;
    std::uint32_t tint = 0xFFFFFF;
    int w = 0, h = 0;
    bool resized = false;  // made at w x h from the tinted region, else the region tinted
    std::uint64_t drawnInFrame = 0;
    int steady = 1;  // frames in a row drawn at this size
    std::vector<std::uint32_t> pixels;  // made when first painted
};

struct SoftwareRenderer::Picture {
    std::weak_ptr<TextureSource> source;
    std::vector<std::uint32_t> pixels;
    // Copies of regions at the sizes they are drawn at this frame.
    std::vector<std::unique_ptr<Scaled>> scaled;
    int w = 0, h = 0;
    bool opaque = false;
    std::uint64_t drawnInFrame = 0;
    double drawnAtMs = 0;
};

bool SoftwareRenderer::Item::sameAs(const Item& o) const {
    if (sum != o.sum || source != o.source || region != o.region || tint != o.tint || alpha != o.alpha ||
        clipped != o.clipped || (clipped && clip != o.clip) || box != o.box || fromCopy != o.fromCopy ||
        upright != o.upright)
        return false;
    // An upright quad's pixels follow from the whole pixels it covers alone: one that moved or
    // grew by less than a pixel and covers the same ones draws the same.
    if (upright) return placed == o.placed;
    return local == o.local && m.a == o.m.a && m.b == o.m.b && m.c == o.m.c && m.d == o.m.d && m.tx == o.m.tx &&
           m.ty == o.m.ty;
}

SoftwareRenderer::SoftwareRenderer(Mode m) : mode(m) {
    static std::uint32_t white = 0xFFFFFFFF;
    unit = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &white, 4);
    pixman_image_set_filter(unit, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(unit, PIXMAN_REPEAT_NONE);
}

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::offscreen(int w, int h, Mode mode) {
    auto r = std::make_unique<SoftwareRenderer>(mode);
    w = std::max(1, w), h = std::max(1, h);
    r->own.assign(std::size_t(w) * h, 0xFF000000);
    r->setTarget(r->own.data(), w, h, w * 4);
    return r;
}

SoftwareRenderer::~SoftwareRenderer() {
    if (targetImage) pixman_image_unref(targetImage);
    pixman_image_unref(unit);
}

void SoftwareRenderer::setTarget(std::uint32_t* pixels, int w, int h, int rowBytes) {
    if (targetImage) pixman_image_unref(targetImage);
    targetImage = nullptr;
    target = pixels, targetW = std::max(0, w), targetH = std::max(0, h), stride = rowBytes;
    if (target && targetW > 0 && targetH > 0) {
        targetImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, targetW, targetH, target, stride);
    }
    wholeNext = true;
}

void SoftwareRenderer::beginFrame(std::uint32_t clearRgb) {
    ++frame;
    calls = 0;
    clearColour = clearRgb & 0xFFFFFF;
    drawn.clear();
}

SoftwareRenderer::Picture* SoftwareRenderer::upload(const std::shared_ptr<TextureSource>& source) {
    auto it = pictures.find(source->id());
    if (it != pictures.end()) {
        it->second->drawnInFrame = frame;
        return it->second.get();
    }
    SDL_Surface* surface = source->surface();
    // Decoded pictures come as RGBA or ARGB, read here as they are; others are converted first.
    const Uint32 format = surface ? surface->format->format : 0;
    const bool swapped = format == SDL_PIXELFORMAT_ABGR8888;
    SDL_Surface* argb = surface && (format == SDL_PIXELFORMAT_ARGB8888 || swapped)
                            ? surface
                            : (surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!argb) {
        core::Trace::once("upload:" + source->name(), "gfx", "cannot read picture " + source->name() + ": " + SDL_GetError());
        return nullptr;
    }
    auto p = std::make_unique<Picture>();
    p->source = source;
    p->w = argb->w, p->h = argb->h;
    p->pixels.resize(std::size_t(p->w) * p->h);
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < p->h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                std::size_t(y) * argb->pitch);
        std::uint32_t* out = p->pixels.data() + std::size_t(y) * p->w;
        for (int x = 0; x < p->w; ++x) {
            std::uint32_t v = in[x];
            if (swapped) v = (v & 0xFF00FF00) | ((v >> 16) & 0xFF) | ((v & 0xFF) << 16);
            const std::uint32_t a = v >> 24;
            if (a == 255) {
                out[x] = v;
                continue;
            }
            opaque = false;
            out[x] = a == 0 ? 0
                            : (a << 24) | (std::uint32_t(mul255(int((v >> 16) & 0xFF), int(a))) << 16) |
                                  (std::uint32_t(mul255(int((v >> 8) & 0xFF), int(a))) << 8) |
                                  std::uint32_t(mul255(int(v & 0xFF), int(a)));
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    p->opaque = opaque;
    p->drawnInFrame = frame;
    p->drawnAtMs = core::Clock::current().nowMs();
    // The renderer's copy is the one drawn from now on.
    source->releasePixels();
    Picture* raw = p.get();
    pictures[source->id()] = std::move(p);
    return raw;
}

SoftwareRenderer::Scaled* SoftwareRenderer::copyOf(Picture& p, const Rectangle& region, std::uint32_t tint, int w,
                                                    int h, bool resized) {
    for (auto& s : p.scaled) {
        if (s->resized == resized && s->w == w && s->h == h && s->tint == tint && s->region == region) {
            // A size drawn frame after frame for a while is drawn from its copy; one that keeps
            // changing (a squashing bubble) is filtered where it is drawn instead, so no copy is
            // made for a frame or two. Every renderer that draws the same frames decides alike.
            if (s->drawnInFrame + 1 == frame) ++s->steady;
            s->drawnInFrame = frame;
            return !resized || s->steady >= STEADY_FRAMES ? s.get() : nullptr;
        }
    }
    auto s = std::make_unique<Scaled>();
    s->region = region, s->tint = tint, s->w = w, s->h = h, s->resized = resized, s->drawnInFrame = frame;
    p.scaled.push_back(std::move(s));
    return resized ? nullptr : p.scaled.back().get();
}

void SoftwareRenderer::applyClip(const Rectangle* r) {
    clipping = r != nullptr;
    if (!r) return;
    int left = int(std::floor(r->x)), top = int(std::floor(r->y));
    clipBox = {left, top, std::max(0, int(std::ceil(r->right())) - left), std::max(0, int(std::ceil(r->bottom())) - top)};
}

void SoftwareRenderer::drawQuad(const Texture* texture, const Rectangle& local, const Matrix& m, std::uint32_t tint,
                                double alpha) {
    if (!targetImage || !(alpha > 0) || !(local.width > 0) || !(local.height > 0)) return;
    Item it;
    it.alpha = int(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    if (it.alpha <= 0) return;
    double rw = 1, rh = 1;
    if (texture) {
        if (texture->empty()) return;  // a missing picture draws as nothing
        it.picture = upload(texture->textureSource());
        if (!it.picture) return;
        it.source = texture->textureSource()->id();
        // The region, held to the picture's pixels.
        const Rectangle& r = texture->sourceRegion();
        double x0 = std::clamp(std::floor(r.x), 0.0, double(it.picture->w));
        double y0 = std::clamp(std::floor(r.y), 0.0, double(it.picture->h));
        double x1 = std::clamp(std::round(r.right()), x0, double(it.picture->w));
        double y1 = std::clamp(std::round(r.bottom()), y0, double(it.picture->h));
        it.region = {x0, y0, x1 - x0, y1 - y0};
        rw = it.region.width, rh = it.region.height;
        if (rw <= 0 || rh <= 0) return;
    }
    it.local = local, it.m = m, it.tint = tint & 0xFFFFFF;
    it.upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    PixelBox box;
    if (it.upright) {
        double x0 = m.tx + m.a * local.x, y0 = m.ty + m.d * local.y, w = m.a * local.width, h = m.d * local.height;
        if (texture && std::abs(w - rw) < 1e-3 && std::abs(h - rh) < 1e-3) {
            // At its own size it lands on whole pixels, as a copy would put it.
            it.exact = true;
            int ox = int(std::floor(x0 + 0.5)), oy = int(std::floor(y0 + 0.5));
            box = {ox, oy, int(rw), int(rh)};
            it.toSource = Matrix::translation(-ox, -oy);
        } else if (texture) {
            // Stretched or shrunk, it covers whole pixels, as a copy would; a picture of modest
            // size is drawn from a copy made at that size, kept while it is drawn so.
            int l = int(std::floor(x0 + 0.5)), t = int(std::floor(y0 + 0.5));
            int r = int(std::floor(x0 + w + 0.5)), b = int(std::floor(y0 + h + 0.5));
            if (r <= l || b <= t) return;
            box = {l, t, r - l, b - t};
            it.toSource = Matrix::translation(-l, -t).then(Matrix::scaling(rw / box.w, rh / box.h));
            if ((long long)box.w * box.h <= MOST_SCALED) {
                it.scaled = copyOf(*it.picture, it.region, it.tint, box.w, box.h, true);
                // Drawn from the copy, it is another quad than the one filtered where it stands:
                // a frame that switches between the two draws it again.
                if (it.scaled) it.toSource = Matrix::translation(-l, -t), it.fromCopy = true;
            }
        } else {
            // The pixels whose centres lie inside.
            int l = int(std::ceil(x0 - 0.5)), t = int(std::ceil(y0 - 0.5));
            int r = int(std::ceil(x0 + w - 0.5)), b = int(std::ceil(y0 + h - 0.5));
            box = {l, t, r - l, b - t};
        }
    } else {
        double det = m.a * m.d - m.b * m.c;
        if (!(std::abs(det) > 1e-12)) return;
        it.toSource = m.inverted().then(Matrix::translation(-local.x, -local.y))
                          .then(Matrix::scaling(rw / local.width, rh / local.height));
        Rectangle bounds = m.transformRect(local);
        // Filtering reaches half a picture pixel beyond the edge, which may be several pixels
        // of the target when the picture is drawn large.
        double spread = texture ? 0.5 * std::max(std::hypot(m.a, m.b) * local.width / rw,
                                                 std::hypot(m.c, m.d) * local.height / rh)
                                : 0;
        int margin = int(std::ceil(spread)) + 1;
        if (!std::isfinite(bounds.x) || !std::isfinite(bounds.right()) || !std::isfinite(bounds.y) ||
            !std::isfinite(bounds.bottom()))
            return;
        double limit = 1 << 20;
        int l = int(std::floor(std::clamp(bounds.x, -limit, limit))) - margin;
        int t = int(std::floor(std::clamp(bounds.y, -limit, limit))) - margin;
        int r = int(std::ceil(std::clamp(bounds.right(), -limit, limit))) + margin;
        int b = int(std::ceil(std::clamp(bounds.bottom(), -limit, limit))) + margin;
        box = {l, t, r - l, b - t};
    }
    // A tinted picture of modest size is tinted once, while it is drawn so.
    if (texture && it.tint != 0xFFFFFF && rw * rh <= double(MOST_SCALED))
        it.tinted = copyOf(*it.picture, it.region, it.tint, int(rw), int(rh), false);
    it.placed = box;
    box = box.intersected({0, 0, targetW, targetH});
    if (clipping) {
        it.clipped = true;
        it.clip = clipBox;
        box = box.intersected(clipBox);
    }
    if (box.empty()) return;
    it.box = box;
    std::uint64_t h = it.source;
    mix(h, it.region.x), mix(h, it.region.y);
    if (it.upright) {
        mix(h, (std::uint64_t(std::uint32_t(it.placed.x)) << 32) | std::uint32_t(it.placed.y));
        mix(h, (std::uint64_t(std::uint32_t(it.placed.w)) << 32) | std::uint32_t(it.placed.h));
    } else {
        for (double v : {local.x, local.y, local.width, local.height, m.a, m.b, m.c, m.d, m.tx, m.ty}) mix(h, v);
    }
    mix(h, std::uint64_t(it.tint) << 9 | std::uint64_t(it.alpha) << 1 | std::uint64_t(it.fromCopy));
    mix(h, (std::uint64_t(std::uint32_t(box.x)) << 32) | std::uint32_t(box.y));
    mix(h, (std::uint64_t(std::uint32_t(box.w)) << 32) | std::uint32_t(box.h));
    it.sum = h;
    drawn.push_back(it);
}

void SoftwareRenderer::findChanges() {
    changedBoxes.clear();
    const PixelBox whole{0, 0, targetW, targetH};
    lastWhole = mode == Mode::Whole || wholeNext || clearColour != shownClear;
    if (lastWhole) {
        changedBoxes.push_back(whole);
        return;
    }
    // The quads of both frames that are the same and in the same order keep their pixels
    // wherever nothing else covers them; every other quad's box, where it was and where it is,
    // is drawn again.
    drawnKept.assign(drawn.size(), 0);
    shownKept.assign(shown.size(), 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        std::size_t end = std::min(shown.size(), next + LOOK_AHEAD);
        for (std::size_t j = next; j < end; ++j) {
            if (shown[j].sameAs(drawn[i])) {
                drawnKept[i] = shownKept[j] = 1;
                next = j + 1;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!drawnKept[i]) changedBoxes.push_back(drawn[i].box);
    for (std::size_t j = 0; j < shown.size(); ++j)
        if (!shownKept[j]) changedBoxes.push_back(shown[j].box);
    mergeChanges();
}

void SoftwareRenderer::mergeChanges() {
    const PixelBox whole{0, 0, targetW, targetH};
    std::vector<PixelBox>& boxes = changedBoxes;
    if (boxes.empty()) return;
    // Boxes whose union covers little more than they do become one (a piece's old and new
    // places, the letters on a bubble, neighbours); others stay apart even when they overlap.
    auto cheap = [](const PixelBox& a, const PixelBox& b) {
        PixelBox u = a.united(b);
        long long covered = a.area() + b.area() - a.intersected(b).area();
        return u.area() - covered <= std::max<long long>(32 * 32, u.area() / 10);
    };
    merged.clear();
    for (const PixelBox& box : boxes) {
        PixelBox grown = box;
        for (bool again = true; again;) {
            again = false;
            for (std::size_t j = 0; j < merged.size(); ++j) {
                if (cheap(merged[j], grown)) {
                    grown = grown.united(merged[j]);
                    merged[j] = merged.back();
                    merged.pop_back();
                    again = true;
                    break;
                }
            }
        }
        merged.push_back(grown);
    }
    boxes.swap(merged);
    // Scattered over the screen: one box around them all.
    if (boxes.size() > 64) {
        PixelBox all;
        for (const PixelBox& b : boxes) all = all.united(b);
        boxes.assign(1, all);
    }
    // Then the pair whose union adds least, until few are left.
    while (boxes.size() > MOST_BOXES) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                long long added = boxes[i].united(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        }
        boxes[bi] = boxes[bi].united(boxes[bj]);
        boxes[bj] = boxes.back();
        boxes.pop_back();
    }
    long long area = 0;
    for (const PixelBox& b : boxes) area += b.area();
    if (double(area) > WHOLE_SHARE * double(whole.area())) {
        boxes.assign(1, whole);
        lastWhole = true;
    }
}

pixman_image* SoftwareRenderer::scratchImage(int w, int h) {
    std::size_t need = std::size_t(w) * h;
    if (scratch.size() < need) scratch.resize(need);
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, scratch.data(), w * 4);
}

void SoftwareRenderer::paint(const Item& it, const PixelBox& b) {
    ++calls;
    const int a8 = it.alpha;
    const int tr = (it.tint >> 16) & 0xFF, tg = (it.tint >> 8) & 0xFF, tb = it.tint & 0xFF;
    if (!it.picture) {
        pixman_color_t c = colour16(a8, mul255(tr, a8), mul255(tg, a8), mul255(tb, a8));
        pixman_image_t* solid = pixman_image_create_solid_fill(&c);
        if (it.upright) {
            pixman_image_composite32(a8 == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, solid, nullptr, targetImage, 0, 0, 0,
                                     0, b.x, b.y, b.w, b.h);
        } else {
            // The shape of a turned fill: one white pixel stretched over it, unfiltered.
            pixman_transform_t t = fixedTransform(it.toSource);
            pixman_image_set_transform(unit, &t);
            pixman_image_composite32(PIXMAN_OP_OVER, solid, unit, targetImage, 0, 0, b.x, b.y, b.x, b.y, b.w, b.h);
        }
        pixman_image_unref(solid);
        return;
    }
    const Picture& p = *it.picture;
    const int rx = int(it.region.x), ry = int(it.region.y), rw = int(it.region.width), rh = int(it.region.height);
    auto image = [](const std::uint32_t* pixels, int w, int h, int rowPixels) {
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, const_cast<std::uint32_t*>(pixels), rowPixels * 4);
    };
    // The region as drawn: tinted once when it has a tinted copy.
    const std::uint32_t* base = p.pixels.data() + std::size_t(ry) * p.w + rx;
    int baseRow = p.w;
    if (it.tinted) {
        Scaled& copy = *it.tinted;
        if (copy.pixels.empty()) {
            copy.pixels.resize(std::size_t(rw) * rh);
            tintPixels(base, baseRow, copy.pixels.data(), rw, rw, rh, it.tint, 255);
        }
        base = copy.pixels.data(), baseRow = rw;
    }
    pixman_image_t* src = image(base, rw, rh, baseRow);
    if (it.scaled) {
        Scaled& copy = *it.scaled;
        if (copy.pixels.empty()) {
            // The whole region at the size drawn, filtered once for every frame that draws it so.
            copy.pixels.resize(std::size_t(copy.w) * copy.h);
            pixman_image_t* at = image(copy.pixels.data(), copy.w, copy.h, copy.w);
            pixman_image_t* from = image(p.pixels.data() + std::size_t(ry) * p.w + rx, rw, rh, p.w);
            pixman_transform_t t = fixedTransform(Matrix::scaling(double(rw) / copy.w, double(rh) / copy.h));
            pixman_image_set_transform(from, &t);
            pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
            pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, at, 0, 0, 0, 0, 0, 0, copy.w, copy.h);
            pixman_image_unref(from);
            pixman_image_unref(at);
            if (copy.tint != 0xFFFFFF) tintPixels(copy.pixels.data(), copy.w, copy.pixels.data(), copy.w, copy.w, copy.h, copy.tint, 255);
        }
        pixman_image_unref(src);
        src = image(copy.pixels.data(), copy.w, copy.h, copy.w);
    }
    // Where the box's corner falls in the picture: a copy at whole pixels needs no
    // transformation, so pixman copies and blends it row by row.
    int sx = b.x, sy = b.y;
    if (it.exact || it.scaled) {
        sx += int(it.toSource.tx), sy += int(it.toSource.ty);
    } else {
        pixman_transform_t t = fixedTransform(it.toSource);
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Upright quads end at their box, so the picture's edge pixels reach it; turned ones
        // fade out at their edge.
        pixman_image_set_repeat(src, it.upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    }
    if (it.tint == 0xFFFFFF || it.tinted || it.scaled) {
        pixman_image_t* mask = nullptr;
        if (a8 < 255) {
            pixman_color_t c = colour16(a8, 0, 0, 0);
            mask = pixman_image_create_solid_fill(&c);
        }
        pixman_op_t op = p.opaque && a8 == 255 && it.upright ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        pixman_image_composite32(op, src, mask, targetImage, sx, sy, 0, 0, b.x, b.y, b.w, b.h);
        if (mask) pixman_image_unref(mask);
    } else {
        // A large tinted picture: its pixels under the box, tinted and times the alpha, then
        // laid over the target.
        pixman_image_t* tinted = scratchImage(b.w, b.h);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, tinted, sx, sy, 0, 0, 0, 0, b.w, b.h);
        tintPixels(scratch.data(), b.w, scratch.data(), b.w, b.w, b.h, it.tint, a8);
        pixman_image_composite32(PIXMAN_OP_OVER, tinted, nullptr, targetImage, 0, 0, 0, 0, b.x, b.y, b.w, b.h);
        pixman_image_unref(tinted);
    }
    pixman_image_unref(src);
}

void SoftwareRenderer::tintPixels(const std::uint32_t* from, int fromRow, std::uint32_t* to, int toRow, int w, int h,
                                  std::uint32_t tint, int alpha) {
    // Each colour of a premultiplied pixel times the tint's, and all times the alpha.
    const std::uint32_t kr = std::uint32_t(mul255((tint >> 16) & 0xFF, alpha)), kg = std::uint32_t(mul255((tint >> 8) & 0xFF, alpha)),
                        kb = std::uint32_t(mul255(tint & 0xFF, alpha)), ka = std::uint32_t(alpha);
    auto times = [](std::uint32_t v, std::uint32_t k) { return (v * k + 127) / 255; };
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = from + std::size_t(y) * fromRow;
        std::uint32_t* out = to + std::size_t(y) * toRow;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = in[x];
            out[x] = times(v >> 24, ka) << 24 | times((v >> 16) & 0xFF, kr) << 16 | times((v >> 8) & 0xFF, kg) << 8 |
                     times(v & 0xFF, kb);
        }
    }
}

bool SoftwareRenderer::hides(const Item& it, const PixelBox& b) {
    // Drawn by replacing the pixels of its box with opaque ones: a plain fill or an opaque
    // picture, upright, at full alpha, tinted (if at all) from a copy.
    const bool replaces = it.alpha == 255 && it.upright &&
                          (!it.picture || (it.picture->opaque && (it.tint == 0xFFFFFF || it.tinted || it.scaled)));
    return replaces && it.box.intersected(b) == b;
}

void SoftwareRenderer::paintChanges() {
    // A box starts at the last quad that hides all of it (the background of a screen, most
    // often): what lies under that quad and the clear colour are never seen there. A box
    // that no quad hides starts on the clear colour.
    const std::size_t count = changedBoxes.size();
    starts.assign(count, 0);
    order.resize(count);
    const std::uint32_t clear = 0xFF000000 | clearColour;
    for (std::size_t k = 0; k < count; ++k) {
        const PixelBox& b = changedBoxes[k];
        std::size_t start = drawn.size();
        for (std::size_t i = drawn.size(); i-- > 0;) {
            if (hides(drawn[i], b)) {
                start = i;
                break;
            }
        }
        if (start == drawn.size()) {
            start = 0;
            pixman_fill(target, stride / 4, 32, b.x, b.y, b.w, b.h, clear);
        }
        starts[k] = start;
        order[k] = k;
    }
    std::sort(order.begin(), order.end(), [this](std::size_t x, std::size_t y) { return starts[x] < starts[y]; });
    // Each quad is drawn once, limited to the boxes that have started by then: a pixel in
    // several boxes is hidden by the quad that starts any of them, so it may start early.
    pixman_region32_t limit;
    pixman_region32_init(&limit);
    std::size_t active = 0;
    PixelBox around;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (active < count && starts[order[active]] <= i) {
            while (active < count && starts[order[active]] <= i) around = around.united(changedBoxes[order[active++]]);
            pixman_image_set_clip_region32(targetImage, nullptr);
            if (active > 1) {
                boxes32.clear();
                for (std::size_t k = 0; k < active; ++k) {
                    const PixelBox& b = changedBoxes[order[k]];
                    boxes32.push_back({b.x, b.y, b.right(), b.bottom()});
                }
                pixman_region32_fini(&limit);
                pixman_region32_init_rects(&limit, reinterpret_cast<const pixman_box32_t*>(boxes32.data()),
                                           int(boxes32.size()));
                pixman_image_set_clip_region32(targetImage, &limit);
            }
        }
        const Item& it = drawn[i];
        bool meets = false;
        for (std::size_t k = 0; k < active && !meets; ++k) meets = it.box.overlaps(changedBoxes[order[k]]);
        PixelBox within = it.box.intersected(around);
        if (meets && !within.empty()) paint(it, within);
    }
    pixman_image_set_clip_region32(targetImage, nullptr);
    pixman_region32_fini(&limit);
}

void SoftwareRenderer::endFrame() {
    if (targetImage) {
        findChanges();
        paintChanges();
        std::swap(shown, drawn);
        shownClear = clearColour;
        wholeNext = false;
    }
    drawn.clear();
    for (Item& it : shown) it.picture = nullptr, it.scaled = it.tinted = nullptr;
    // Pictures nobody holds any more go, and so do those that can be decoded again and were
    // not drawn for a while (the screen that showed them is gone).
    double now = core::Clock::current().nowMs();
    for (auto it = pictures.begin(); it != pictures.end();) {
        Picture& p = *it->second;
        if (p.drawnInFrame == frame) p.drawnAtMs = now;
        std::erase_if(p.scaled, [this](const std::unique_ptr<Scaled>& s) { return s->drawnInFrame != frame; });
        auto source = p.source.lock();
        if (!source || (source->reloadable() && now - p.drawnAtMs >= UNUSED_MS)) {
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

bool SoftwareRenderer::savePng(const std::filesystem::path& path) {
    SDL_Surface* shot = target ? SDL_CreateRGBSurfaceWithFormatFrom(target, targetW, targetH, 32, stride,
                                                                     SDL_PIXELFORMAT_RGB888)
                               : nullptr;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    bool ok = shot && IMG_SavePNG(shot, path.string().c_str()) == 0;
    if (!ok) core::Trace::log("gfx", "cannot write snapshot " + path.string() + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

std::uint32_t SoftwareRenderer::pixel(int x, int y) const {
    if (!target || x < 0 || y < 0 || x >= targetW || y >= targetH) return 0;
    return 0xFF000000 | row(y)[x];
}

const std::uint32_t* SoftwareRenderer::row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(target) + std::size_t(y) * stride);
}

}  // namespace engine::gfx
