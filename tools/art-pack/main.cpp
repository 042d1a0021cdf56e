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

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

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
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    if (maxX < 0) return SDL_Rect{0, 0, 1, 1};
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Shelf packing of pictures sorted by height; returns the page height used, or -1 when the
// pictures do not fit a page of that width and the height limit.
int packShelves(std::vector<Picture*>& order, int width, int maxHeight, int pad) {
    int x = pad, y = pad, shelf = 0;
    for (Picture* p : order) {
        const int w = p->trim.w, h = p->trim.h;
        if (w + 2 * pad > width) return -1;
        if (x + w + pad > width) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        p->x = x;
        p->y = y;
        x += w + pad;
        shelf = std::max(shelf, h);
        if (y + shelf + pad > maxHeight) return -1;
    }
    return y + shelf + pad;
}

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
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.name < b.name; });

    std::vector<Picture*> order;
    for (auto& p : pictures) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
        return a->trim.h != b->trim.h ? a->trim.h > b->trim.h : a->trim.w > b->trim.w;
    });

    // Try every page width and keep the one with the least area.
    int bestWidth = -1, bestHeight = -1;
    long long bestArea = -1;
    for (int width = 64; width <= maxSide; width += 32) {
        const int height = packShelves(order, width, maxSide, pad);
        if (height < 0) continue;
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
    packShelves(order, bestWidth, maxSide, pad);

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
        SDL_SetSurfaceBlendMode(p.pixels.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.pixels.get(), &src, page.get(), &dst);
        xml << "  <SubTexture name=\"" << xmlEscape(p.name) << "\" x=\"" << p.x << "\" y=\""
            << p.y << "\" width=\"" << src.w << "\" height=\"" << src.h << "\"";
        const bool trimmed = src.x != 0 || src.y != 0 || src.w != p.pixels->w || src.h != p.pixels->h;
        if (trimmed) {
            xml << " frameX=\"" << -src.x << "\" frameY=\"" << -src.y << "\" frameWidth=\""
                << p.pixels->w << "\" frameHeight=\"" << p.pixels->h << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";

    const std::string pngPath = outBase + ".png", xmlPath = outBase + ".xml";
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
