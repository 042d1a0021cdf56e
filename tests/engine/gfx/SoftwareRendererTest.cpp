#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/SoftwareRenderer.h"
#include "engine/gfx/Texture.h"

using namespace engine::gfx;

namespace {

// A 64x64 picture whose every pixel differs: colours by place, alpha falling to the right
// (its left column opaque), so any misplaced or wrongly filtered pixel shows.
std::shared_ptr<TextureSource> patterned() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 64; ++x) {
            std::uint32_t a = 255 - x * 3, r = x * 4, g = y * 4, b = (x * y) & 0xFF;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return std::make_shared<TextureSource>(s, "pattern");
}

struct Piece {
    Piece(std::shared_ptr<Texture> t, Rectangle l, Matrix mm, std::uint32_t tt = 0xFFFFFF, double a = 1,
          std::optional<Rectangle> c = std::nullopt)
        : texture(std::move(t)), local(l), m(mm), tint(tt), alpha(a), clip(c) {}
    std::shared_ptr<Texture> texture;  // null: a plain fill
    Rectangle local;
    Matrix m;
    std::uint32_t tint;
    double alpha;
    std::optional<Rectangle> clip;
};

using Scene = std::vector<Piece>;

void draw(SoftwareRenderer& r, const Scene& scene, std::uint32_t clear = 0x204060) {
    r.beginFrame(clear);
    for (const Piece& p : scene) {
        if (p.clip) r.pushClip(*p.clip);
        r.drawQuad(p.texture.get(), p.local, p.m, p.tint, p.alpha);
        if (p.clip) r.popClip();
    }
    r.endFrame();
}

// Pixels where the two targets differ.
int differing(const SoftwareRenderer& a, const SoftwareRenderer& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

long long changedArea(const SoftwareRenderer& r) {
    long long area = 0;
    for (const PixelBox& b : r.changed()) area += b.area();
    return area;
}

struct Pictures {
    std::shared_ptr<TextureSource> source = patterned();
    std::shared_ptr<Texture> whole = std::make_shared<Texture>(source);
    std::shared_ptr<Texture> part = std::make_shared<Texture>(source, Rectangle{8, 8, 24, 16});
    std::shared_ptr<Texture> other = std::make_shared<Texture>(source, Rectangle{32, 32, 24, 16});
    std::shared_ptr<Texture> glyph = std::make_shared<Texture>(TextureSource::solid(10, 14, 0xC0FFFFFF, "glyph"));
};

// A busy little screen: copies at whole pixels, pieces between pixels, stretched, squashed,
// turned and flipped pictures, translucent and tinted ones, plain and turned fills, and a
// clipped piece, overlapping each other.
Scene busy(const Pictures& p) {
    Scene s;
    s.push_back({nullptr, {0, 0, 320, 40}, Matrix::translation(0, 200), 0x80C040, 1});
    s.push_back({p.whole, {0, 0, 64, 64}, Matrix::translation(10, 10)});
    s.push_back({p.whole, {0, 0, 64, 64}, Matrix::translation(40.3, 30.6)});
    s.push_back({p.part, {0, 0, 24, 16}, Matrix::scaling(3.1, 2.2).then(Matrix::translation(100.25, 20))});
    s.push_back({p.whole, {0, 0, 64, 64}, Matrix::scaling(0.45, 0.6).then(Matrix::translation(200, 15.5))});
    s.push_back({p.whole, {-32, -32, 64, 64}, Matrix::rotation(0.4).then(Matrix::translation(160, 140)), 0xFFFFFF, 0.7});
    s.push_back({p.other, {0, 0, 24, 16}, Matrix::scaling(-2, 2).then(Matrix::translation(300, 120))});
    s.push_back({nullptr, {-20, -10, 40, 20}, Matrix::rotation(-0.7).then(Matrix::translation(250, 180)), 0xFF2060, 0.5});
    s.push_back({nullptr, {0, 0, 60, 30}, Matrix::translation(30.5, 150.5), 0x3050FF, 0.6});
    for (int i = 0; i < 6; ++i)
        s.push_back({p.glyph, {0, 0, 10, 14}, Matrix::scaling(1.5, 1.5).then(Matrix::translation(20 + i * 13.3, 100)),
                     0xFF8000});
    s.push_back({p.whole, {0, 0, 64, 64}, Matrix::scaling(2, 2).then(Matrix::translation(180, 60)), 0xFFFFFF, 1,
                 Rectangle{190.5, 70, 50, 40.5}});
    return s;
}

// Draws before for a while (its stretched pictures come to be drawn from copies), then after,
// with a renderer that redraws only what changed and with one that draws every frame whole;
// returns the first.
std::unique_ptr<SoftwareRenderer> changedFrom(const Scene& before, const Scene& after, SoftwareRenderer& whole) {
    auto changes = SoftwareRenderer::offscreen(320, 240);
    for (SoftwareRenderer* r : {changes.get(), &whole}) {
        for (int i = 0; i < 20; ++i) draw(*r, before);
        draw(*r, after);
    }
    return changes;
}

}  // namespace

// Every kind of change to a piece: the pixels redrawn where it was and where it is are exactly
// those of the whole frame drawn anew, and only a little of the screen is drawn.
TEST(SoftwareRenderer, RedrawingWhatChangedGivesTheWholeFramesPixels) {
    Pictures p;
    const Scene base = busy(p);
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        long long mostPixels;  // drawn again at most
    } cases[] = {
        {"moved by a fraction", [](Scene& s) { s[2].m.tx += 0.37; }, 2 * 80 * 80},
        {"moved by whole pixels", [](Scene& s) { s[1].m.ty += 3; }, 2 * 80 * 80},
        {"stretched", [](Scene& s) { s[3].m.a *= 1.1; }, 2 * 100 * 60},
        {"turned", [](Scene& s) { s[5].m = Matrix::rotation(0.55).then(Matrix::translation(160, 140)); }, 2 * 110 * 110},
        {"faded", [](Scene& s) { s[5].alpha = 0.3; }, 110 * 110},
        {"tinted", [](Scene& s) { s[10].tint = 0x00FF00; }, 40 * 40},
        {"another region", [](Scene& s) { s[3].texture = s[6].texture; }, 100 * 60},
        {"flipped the other way", [](Scene& s) { s[6].m.a = 2, s[6].m.tx = 250; }, 2 * 60 * 40},
        {"a turned fill turned on", [](Scene& s) { s[7].m = Matrix::rotation(-0.2).then(Matrix::translation(250, 181)); },
         2 * 60 * 60},
        {"reordered", [](Scene& s) { std::swap(s[1], s[2]); }, 2 * 80 * 80},
        {"removed", [](Scene& s) { s.erase(s.begin() + 4); }, 40 * 50},
        {"added on top", [&p](Scene& s) { s.push_back({p.part, {0, 0, 24, 16}, Matrix::translation(70.5, 40)}); }, 30 * 20},
        {"added below", [](Scene& s) { s.insert(s.begin() + 1, {nullptr, {0, 0, 50, 50}, Matrix::translation(5, 5), 0xFFFFFF, 0.5}); },
         52 * 52},
        {"its limit moved", [](Scene& s) { s.back().clip->x += 7.25; }, 70 * 50},
        {"nothing", [](Scene&) {}, 0},
    };
    for (const Case& c : cases) {
        Scene after = base;
        c.change(after);
        auto whole = SoftwareRenderer::offscreen(320, 240, SoftwareRenderer::Mode::Whole);
        auto changes = changedFrom(base, after, *whole);
        EXPECT_EQ(differing(*changes, *whole), 0) << c.what;
        EXPECT_FALSE(changes->drewWhole()) << c.what;
        EXPECT_LE(changedArea(*changes), c.mostPixels) << c.what;
        if (c.mostPixels > 0) {
            EXPECT_GT(changedArea(*changes), 0) << c.what;
        }
    }
}

// An opaque 320x240 picture whose every pixel differs.
std::shared_ptr<TextureSource> opaqueBackground() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 240; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 320; ++x) row[x] = 0xFF000000u | std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y) << 8 | 0x40;
    }
    return std::make_shared<TextureSource>(s, "background");
}

// A screen on an opaque background with an opaque panel over part of it: what lies under
// something opaque that covers all of a changed box is not drawn again there, and the pixels
// stay those of the whole frame, whatever changes under, on or above the panel.
TEST(SoftwareRenderer, WhatAnOpaquePictureHidesIsNotDrawnAgain) {
    Pictures p;
    auto background = std::make_shared<Texture>(opaqueBackground());
    auto panel = std::make_shared<Texture>(TextureSource::solid(120, 80, 0xFF3080C0, "panel"));
    Scene base;
    base.push_back({background, {0, 0, 320, 240}, Matrix::translation(0, 0)});
    for (const Piece& piece : busy(p)) base.push_back(piece);
    base.push_back({panel, {0, 0, 120, 80}, Matrix::translation(100, 100)});
    const std::size_t panelAt = base.size() - 1;
    base.push_back({p.glyph, {0, 0, 10, 14}, Matrix::translation(150, 120), 0x00FF00});
    const std::size_t underPanel = 10;  // the first glyph, put under the panel
    base[underPanel].m = Matrix::scaling(1.5, 1.5).then(Matrix::translation(130, 130));
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        int mostCalls;  // pictures drawn again at most
    } cases[] = {
        {"a piece under the panel moved", [&](Scene& s) { s[underPanel].m.tx += 3; }, 2},
        {"the glyph on the panel moved", [&](Scene& s) { s[panelAt + 1].m.tx += 2.5; }, 2},
        {"the panel moved", [&](Scene& s) { s[panelAt].m.tx += 5; }, 40},
        {"the panel faded", [&](Scene& s) { s[panelAt].alpha = 0.5; }, 40},
        {"a piece came out from under the panel", [&](Scene& s) { s[underPanel].m.tx = 60; }, 40},
        {"the background moved by a fraction", [](Scene& s) { s[0].m.tx = 0.4; }, 40},
        {"a piece beside the panel moved", [](Scene& s) { s[3].m.tx += 1; }, 20},
    };
    for (const Case& c : cases) {
        Scene after = base;
        c.change(after);
        auto whole = SoftwareRenderer::offscreen(320, 240, SoftwareRenderer::Mode::Whole);
        auto changes = changedFrom(base, after, *whole);
        EXPECT_EQ(differing(*changes, *whole), 0) << c.what;
        EXPECT_LE(changes->drawCalls(), c.mostCalls) << c.what;
    }
}

// Many frames of many small random changes, each redrawn frame against the whole one.
TEST(SoftwareRenderer, FrameAfterFrameOfRandomChangesStaysEqualToWholeFrames) {
    Pictures p;
    Scene scene = busy(p);
    std::mt19937 random(20240105);
    auto changes = SoftwareRenderer::offscreen(320, 240);
    auto whole = SoftwareRenderer::offscreen(320, 240, SoftwareRenderer::Mode::Whole);
    int wholeFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        int n = 1 + int(random() % 3);
        for (int k = 0; k < n; ++k) {
            Piece& piece = scene[random() % scene.size()];
            switch (random() % 8) {
                case 6: piece.m.a *= 0.9 + (random() % 21) / 100.0; break;  // squashing
                case 7: break;  // still: drawn at the same size again, from its copy
                case 0: piece.m.tx += (int(random() % 200) - 100) / 37.0; break;
                case 1: piece.m.ty += (int(random() % 200) - 100) / 41.0; break;
                case 2: piece.alpha = (random() % 100) / 99.0; break;
                case 3: piece.m = Matrix::rotation((random() % 100) / 30.0).then(Matrix::translation(piece.m.tx, piece.m.ty)); break;
                case 4: std::swap(piece, scene[random() % scene.size()]); break;
                default: piece.tint = std::uint32_t(random()) & 0xFFFFFF; break;
            }
        }
        draw(*changes, scene);
        draw(*whole, scene);
        wholeFrames += changes->drewWhole();
        ASSERT_EQ(differing(*changes, *whole), 0) << "frame " << frame;
    }
    EXPECT_LT(wholeFrames, 40) << "small changes are drawn as small ones";
}

// What the pixels are: a picture copied at whole pixels keeps its colours, translucency blends
// with what lies below, a tint colours a white picture, a limit keeps drawing inside it.
TEST(SoftwareRenderer, DrawsWhatThePicturesShow) {
    Pictures p;
    auto r = SoftwareRenderer::offscreen(100, 100);
    auto red = std::make_shared<Texture>(TextureSource::solid(10, 10, 0x80FF0000, "half red"));
    draw(*r, {{p.whole, {0, 0, 64, 64}, Matrix::translation(0, 0)},
              {red, {0, 0, 10, 10}, Matrix::translation(80, 80)},
              {p.glyph, {0, 0, 10, 14}, Matrix::translation(70, 0), 0x00FF00},
              {nullptr, {0, 0, 100, 100}, Matrix::translation(0, 0), 0xFFFFFF, 1, Rectangle{90, 0, 10, 5}}},
         0x0000FF);
    EXPECT_EQ(r->pixel(0, 0), 0xFF000000u) << "opaque black corner of the pattern";
    EXPECT_EQ(r->pixel(0, 10), 0xFF002800u) << "its left column is opaque";
    EXPECT_EQ(r->pixel(85, 85), 0xFF80007Fu) << "half red over blue";
    EXPECT_EQ(r->pixel(75, 5), 0xFF00C03Fu) << "a white picture tinted green, three quarters over blue";
    EXPECT_EQ(r->pixel(95, 2), 0xFFFFFFFFu) << "inside the limit";
    EXPECT_EQ(r->pixel(95, 7), 0xFF0000FFu) << "below the limit";
    EXPECT_TRUE(r->drewWhole()) << "a first frame";
}

// The whole target is drawn at the first frame, after a new target, when asked (the window
// lost its pixels), when the clear colour changes and when most of the screen changed.
TEST(SoftwareRenderer, DrawsWholeWhenTheScreenCannotBeKept) {
    Pictures p;
    const Scene scene = busy(p);
    auto r = SoftwareRenderer::offscreen(320, 240);
    draw(*r, scene);
    EXPECT_TRUE(r->drewWhole());
    // A while later the stretched pictures are drawn again, once, from copies made at their size.
    int redrawn = 0;
    for (int i = 0; i < 20; ++i) {
        draw(*r, scene);
        EXPECT_FALSE(r->drewWhole());
        redrawn += !r->changed().empty();
    }
    EXPECT_EQ(redrawn, 1);
    draw(*r, scene);
    EXPECT_TRUE(r->changed().empty()) << "nothing changed, nothing is sent";
    r->redrawAll();
    draw(*r, scene);
    EXPECT_TRUE(r->drewWhole());
    draw(*r, scene, 0x000000);
    EXPECT_TRUE(r->drewWhole()) << "another clear colour";
    Scene cleared;
    draw(*r, cleared, 0x000000);
    int lit = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) lit += r->pixel(x, y) != 0xFF000000u;
    EXPECT_EQ(lit, 0) << "the stage emptied";
    std::vector<std::uint32_t> pixels(200 * 100);
    r->setTarget(pixels.data(), 200, 100, 200 * 4);
    draw(*r, cleared, 0x000000);
    EXPECT_TRUE(r->drewWhole()) << "a new target";
    ASSERT_EQ(r->changed().size(), 1u);
    EXPECT_EQ(r->changed()[0], (PixelBox{0, 0, 200, 100}));
}

// A picture read from a PNG file (RGBA as the decoder gives it) keeps its colours, and its
// translucent pixels blend as they should.
TEST(SoftwareRenderer, APictureFromAFileKeepsItsColours) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    px[0] = 0xFF123456, px[1] = 0x80FF0000;
    auto file = std::filesystem::temp_directory_path() / ("zumora-soft-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
    auto picture = Texture::fromPng(file);
    ASSERT_FALSE(picture->empty());
    auto r = SoftwareRenderer::offscreen(4, 1);
    draw(*r, {{picture, {0, 0, 2, 1}, Matrix::translation(1, 0)}}, 0x0000FF);
    EXPECT_EQ(r->pixel(1, 0), 0xFF123456u);
    EXPECT_EQ(r->pixel(2, 0), 0xFF80007Fu) << "half red over blue";
    std::filesystem::remove(file);
}
