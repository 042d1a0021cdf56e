// Bakes a bitmap font in the BMFont text format from a TTF: white glyphs on one page (the
// game tints them), with the game's two notation stand-ins: "#" draws a per-cent sign and
// "@" a division sign.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Renders one TTF face at one pixel size into a page PNG and a .fnt text file that describes it.
// main lists the glyphs, renders each and measures its ink, finds the page size by trial layouts,
// then copies the inked parts and writes the metrics and kerning pairs. Boxes and positions live
// in the Glyph entries and serve both the picture and the text, so they must not change between
// the last layout and the writing.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A glyph without ink, such as the space, keeps a zero box and no pixels: layout and drawing pass
// over it, but it still gets a char line with its advance.
struct Glyph {
    Uint32 id = 0;      // the character the text asks for
    Uint32 drawn = 0;   // the character whose shape is drawn
    Surface pixels;
    SDL_Rect box{};     // inked part of the rendered glyph
    int xoffset = 0, yoffset = 0, advance = 0;
    int x = 0, y = 0;
};

// Needs 32-bit pixels, since rows are read as Uint32. The bounds start inside out, so the first
// inked pixel sets all four; if maxX is still -1, there was no ink and the width is 0. Ink in
// columns 3 to 7 gives x 3 and width 5.
SDL_Rect inkBounds(SDL_Surface* s) {
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and can exceed four times the width, so the row is found on a
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    if (maxX < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

int usage() {
    std::cerr << "usage: art-font TTF PIXEL_SIZE FACE_NAME OUT_BASE\n"
                 "  writes OUT_BASE.png and OUT_BASE.fnt (page file named after OUT_BASE)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return usage();
    const std::string ttfPath = argv[1], face = argv[3], outBase = argv[4];
    // atoi gives 0 for text that does not start with a number, so the check below refuses that
    // too.
    const int size = std::atoi(argv[2]);
    if (size <= 0) return usage();
    // The two report differently: TTF_Init returns 0 on success, IMG_Init returns the formats it
    // loaded, so 0 is its failure.
    if (TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "art-font: " << SDL_GetError() << "\n";
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(ttfPath.c_str(), size);
    if (!font) {
        std::cerr << "art-font: cannot open " << ttfPath << ": " << TTF_GetError() << "\n";
        return 1;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);

    // Printable ASCII and Latin-1 letters (players' nicknames), with the notation stand-ins.
    std::vector<Glyph> glyphs;
    auto add = [&](Uint32 id, Uint32 drawn) {
        // The test is on the shape, not the id: without a per-cent sign in the font, "#" is left
        // out as well.
        if (!TTF_GlyphIsProvided32(font, drawn)) return;
        Glyph g;
        g.id = id;
        g.drawn = drawn;
        glyphs.push_back(std::move(g));
    };
    for (Uint32 c = 32; c <= 126; ++c) {
        if (c == '#') add(c, '%');
        else if (c == '@') add(c, 0xF7);
        else add(c, c);
    }
    for (Uint32 c = 0xC0; c <= 0xFF; ++c) add(c, c);
    add(0xF7, 0xF7);
    add(0xD7, 0xD7);

    const SDL_Color white{255, 255, 255, 255};
    for (auto& g : glyphs) {
        int minx, maxx, miny, maxy, advance;
        TTF_GlyphMetrics32(font, g.drawn, &minx, &maxx, &miny, &maxy, &advance);
        // Stored before the skip below, so a space still moves the pen.
        g.advance = advance;
        if (g.drawn == ' ') continue;
        Surface rendered(TTF_RenderGlyph32_Blended(font, g.drawn, white));
        // A glyph that fails to render stays in the list without ink and acts as a blank of its
        // advance.
        if (!rendered) continue;
        g.pixels.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        g.box = inkBounds(g.pixels.get());
        // The rendered surface starts at the pen position, or at the glyph's left edge when
        // that reaches left of the pen; its top is the top of the line.
        g.xoffset = g.box.x + std::min(0, minx);
        g.yoffset = g.box.y;
    }

    // Rows of glyphs on the narrowest square-ish page that holds them.
    const int pad = 2;
    // Widths double from 128 until the height is no more than the width. Each pass overwrites all
    // positions, so those of the last pass count: glyphs that need 300 rows at width 256 are laid
    // out again at 512.
    int pageW = 128, pageH = 0;
    for (;; pageW *= 2) {
        int x = pad, y = pad, row = 0;
        for (auto& g : glyphs) {
            if (g.box.w == 0) continue;
            // Keeps the right margin free: on a 128 page, a 17 wide glyph at x 110 would need 129
            // and starts a new row.
            if (x + g.box.w + pad > pageW) {
                x = pad;
                y += row + pad;
                row = 0;
            }
            g.x = x;
            g.y = y;
            x += g.box.w + pad;
            row = std::max(row, g.box.h);
        }
        pageH = y + row + pad;
        if (pageH <= pageW) break;
    }
    Surface page(SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(page.get(), nullptr, 0);
    for (auto& g : glyphs) {
        if (g.box.w == 0) continue;
        SDL_Rect dst{g.x, g.y, g.box.w, g.box.h};
        // Copies colour and alpha as they are. Blending onto the clear page would darken the soft
        // edges: white at half alpha would turn grey.
        SDL_SetSurfaceBlendMode(g.pixels.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(g.pixels.get(), &g.box, page.get(), &dst);
    }

    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "out/big" gives "big.png".
    // The page is named without a folder, as it lies beside the .fnt.
    const std::string pageName = outBase.substr(outBase.find_last_of('/') + 1) + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"" << face << "\" size=" << size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << pad << "," << pad << "\n";
    fnt << "common lineHeight=" << TTF_FontLineSkip(font) << " base=" << TTF_FontAscent(font)
        << " scaleW=" << pageW << " scaleH=" << pageH << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs) {
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.box.w
            << " height=" << g.box.h << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    // Collected first, because the count line has to stand before the pairs.
    std::vector<std::string> kernings;
    for (const auto& a : glyphs) {
        for (const auto& b : glyphs) {
            // Measured between the drawn shapes but written under the ids, so "#" is kerned like
            // the per-cent sign it shows.
            const int amount = TTF_GetFontKerningSizeGlyphs32(font, a.drawn, b.drawn);
            if (amount != 0) {
                kernings.push_back("kerning first=" + std::to_string(a.id) + " second=" +
                                   std::to_string(b.id) + " amount=" + std::to_string(amount));
            }
        }
    }
    fnt << "kernings count=" << kernings.size() << "\n";
    for (const auto& k : kernings) fnt << k << "\n";

    const std::string pngPath = outBase + ".png", fntPath = outBase + ".fnt";
    // The page goes first: if it cannot be written, no .fnt is made that would point to it.
    if (IMG_SavePNG(page.get(), pngPath.c_str()) != 0) {
        std::cerr << "art-font: cannot write " << pngPath << ": " << IMG_GetError() << "\n";
        return 1;
    }
    std::ofstream out(fntPath, std::ios::binary);
    out << fnt.str();
    glyphs.clear();
    page.reset();
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    return out ? 0 : 1;
}
