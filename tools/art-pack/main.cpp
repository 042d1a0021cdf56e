// Packs the rasterised pictures of one atlas into a single page PNG and its TextureAtlas XML.
// Transparent borders are trimmed (the XML keeps the untrimmed frame) so the busy main atlas
// still fits one page; pictures are padded apart so filtering never bleeds a neighbour in.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads the listed pictures, trims each to its covered part and packs them at the page width that
// gives the least area. main sorts the pictures by name for the output and packs them through a
// second list of pointers, sorted by size. packSkyline stores the places in the pictures
// themselves, so the last call before drawing must be for the chosen width. The pointers lead into
// the pictures vector, which must not grow or be sorted again once they are taken.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The pixels stay whole; trim only selects what is copied. A 100x80 picture with its covered part
// of 60x40 at 10,5 takes 60x40 on the page, and the full size still serves as its frame in the
// XML.
struct Picture {
    std::string name;
    Surface pixels;  // RGBA32
    SDL_Rect trim{};  // opaque part inside the full picture
    int x = 0, y = 0;  // place on the page
};

// The smallest rectangle that holds every pixel with some coverage; 1x1 for an empty picture.
SDL_Rect opaqueBounds(SDL_Surface* s) {
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // The fourth byte is alpha: RGBA32 means this byte order on any machine, so the
            // surface must have been converted to it.
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    // One pixel instead of none, so an empty picture still gets a place and an entry of non-zero
    // size.
    if (maxX < 0) return SDL_Rect{0, 0, 1, 1};
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Skyline packing, bottom-left rule: each picture (tallest first) goes where its top edge is
// lowest. Returns the page height used, or -1 when the pictures do not fit the height limit.
int packSkyline(std::vector<Picture*>& order, int width, int maxHeight, int pad) {
    // A stretch of the skyline: y is the first free row below everything placed there. The
    // segments run from left to right and cover the whole width without gaps.
    struct Segment {
        int x, y, w;
    };
    std::vector<Segment> sky{{0, 0, width}};
    int used = 0;
    for (Picture* p : order) {
        // The cell holds the padding at its left and top; the extra pad in the limit checks is the
        // margin at the right and bottom. With pad 2, a 30x20 picture at 0,0 has a 32x22 cell, its
        // pixels start at 2,2, and a neighbour's pixels start at x 34.
        const int w = p->trim.w + pad, h = p->trim.h + pad;
        if (w + pad > width) return -1;
        int bestY = -1, bestX = 0;
        size_t bestI = 0;
        for (size_t i = 0; i < sky.size(); ++i) {
            // Segments are sorted by x, so the ones after this would stick out too.
            if (sky[i].x + w + pad > width) break;
            // The picture may span several segments and rests on the lowest-reaching of them,
            // which is the greatest y.
            int y = 0, span = 0;
            for (size_t j = i; j < sky.size() && span < w; ++j) {
                y = std::max(y, sky[j].y);
                span += sky[j].w;
            }
            // Strictly less, so the leftmost place wins a tie.
            if (bestY < 0 || y < bestY) {
                bestY = y;
                bestX = sky[i].x;
                bestI = i;
            }
        }
        if (bestY < 0 || bestY + h + pad > maxHeight) return -1;
        p->x = bestX + pad;
        p->y = bestY + pad;
        used = std::max(used, bestY + h + pad);
        // Raise the skyline under the picture.
        Segment placed{bestX, bestY + h, w};
        // Segments left of the picture are kept, those fully under it dropped, and one that is
        // partly covered is cut at its right edge. A 32x22 cell on the empty 128 wide sky leaves
        // {0,22,32} and {32,0,96}.
        std::vector<Segment> next(sky.begin(), sky.begin() + bestI);
        next.push_back(placed);
        for (size_t j = bestI; j < sky.size(); ++j) {
            const int end = sky[j].x + sky[j].w;
            if (end <= placed.x + placed.w) continue;
            const int start = std::max(sky[j].x, placed.x + placed.w);
            next.push_back({start, sky[j].y, end - start});
        }
        sky.swap(next);
    }
    return used;
}

// Each input character is handled once, so an ampersand written as part of an escape is not
// escaped again. Apostrophes can stay, as the attributes are in double quotes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

int usage() {
    std::cerr << "usage: art-pack LIST OUT_BASE MAX_SIDE\n"
                 "  LIST: lines 'name<TAB>picture.png'; writes OUT_BASE.png and OUT_BASE.xml\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string listPath = argv[1], outBase = argv[2];
    const int maxSide = std::atoi(argv[3]);
    const int pad = 2;
    if (maxSide <= 0) return usage();
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "art-pack: " << IMG_GetError() << "\n";
        return 1;
    }

    std::vector<Picture> pictures;
    std::ifstream list(listPath);
    if (!list) {
        std::cerr << "art-pack: cannot read " << listPath << "\n";
        return 1;
    }
    for (std::string line; std::getline(list, line);) {
        const auto tab = line.find('\t');
        // Empty lines and lines without a tab are passed over, while a picture that cannot be
        // loaded ends the run before anything is written.
        if (line.empty() || tab == std::string::npos) continue;
        Picture p;
        p.name = line.substr(0, tab);
        const std::string file = line.substr(tab + 1);
        Surface loaded(IMG_Load(file.c_str()));
        if (!loaded) {
            std::cerr << "art-pack: cannot load " << file << ": " << IMG_GetError() << "\n";
            return 1;
        }
        p.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        p.trim = opaqueBounds(p.pixels.get());
        pictures.push_back(std::move(p));
    }
    // With distinct names the result does not depend on the order of the list. This has to come
    // before the pointers below are taken.
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.name < b.name; });

    std::vector<Picture*> order;
    for (auto& p : pictures) order.push_back(&p);
    // Tallest first, then widest; the stable sort leaves pictures of equal size in name order.
    std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
        return a->trim.h != b->trim.h ? a->trim.h > b->trim.h : a->trim.w > b->trim.w;
    });

    // Try every page width and keep the one with the least area.
    int bestWidth = -1, bestHeight = -1;
    long long bestArea = -1;
    // Steps of 64 up to the limit: a limit of 1000 tries 128, 192 and so on to 960. Below 128 no
    // width is tried and the run ends with the message that the pictures do not fit.
    for (int width = 128; width <= maxSide; width += 64) {
        const int height = packSkyline(order, width, maxSide, pad);
        if (height < 0) continue;
        // Widened before multiplying, since the product of two large sides can exceed an int.
        const long long area = static_cast<long long>(width) * height;
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestWidth = width;
            bestHeight = height;
        }
    }
    if (bestArea < 0) {
        std::cerr << "art-pack: " << pictures.size() << " pictures do not fit a " << maxSide
                  << "x" << maxSide << " page\n";
        return 1;
    }
    // Later trials have overwritten the places, so the winner is packed again; the same input
    // gives the same places and height.
    packSkyline(order, bestWidth, maxSide, pad);

    Surface page(SDL_CreateRGBSurfaceWithFormat(0, bestWidth, bestHeight, 32,
                                                SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(page.get(), nullptr, 0);
    const std::string imageName = outBase.substr(outBase.find_last_of('/') + 1) + ".png";
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\""
        << xmlEscape(imageName) << "\">\n";
    for (const auto& p : pictures) {
        SDL_Rect src = p.trim;
        SDL_Rect dst{p.x, p.y, src.w, src.h};
        // A plain copy keeps the alpha and the colours of soft edges; blending onto the clear page
        // would darken them.
        SDL_SetSurfaceBlendMode(p.pixels.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.pixels.get(), &src, page.get(), &dst);
        xml << "  <SubTexture name=\"" << xmlEscape(p.name) << "\" x=\"" << p.x << "\" y=\""
            << p.y << "\" width=\"" << src.w << "\" height=\"" << src.h << "\"";
        const bool trimmed = src.x != 0 || src.y != 0 || src.w != p.pixels->w || src.h != p.pixels->h;
        if (trimmed) {
            // The frame starts left of and above the trimmed part, hence the minus: 10 columns cut
            // at the left give frameX -10.
            xml << " frameX=\"" << -src.x << "\" frameY=\"" << -src.y << "\" frameWidth=\""
                << p.pixels->w << "\" frameHeight=\"" << p.pixels->h << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";

    const std::string pngPath = outBase + ".png", xmlPath = outBase + ".xml";
    // Saved before the XML, so a failure here leaves no new XML that names a missing page.
    if (IMG_SavePNG(page.get(), pngPath.c_str()) != 0) {
        std::cerr << "art-pack: cannot write " << pngPath << ": " << IMG_GetError() << "\n";
        return 1;
    }
    std::ofstream out(xmlPath, std::ios::binary);
    out << xml.str();
    if (!out) {
        std::cerr << "art-pack: cannot write " << xmlPath << "\n";
        return 1;
    }
    pictures.clear();
    page.reset();
    IMG_Quit();
    return 0;
}
