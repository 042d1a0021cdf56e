/*
 * Builds a throwaway folder of display assets whose pictures agree with the texts beside them. The
 * committed texts are copied first, then each is read back from the copy and its rectangles are
 * painted onto a transparent page saved as a PNG. Atlas entries take their colours by position
 * from the same function tests call, so a test can predict the colour of a picture from its place
 * in the XML.
 */
#include "support/DisplayFixtures.h"
#include "support/OutputDirs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/core/Files.h"

namespace testsupport {

namespace {

std::filesystem::path sourceDir() { return std::filesystem::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/display"; }

// SDL_MapRGBA repacks the colour in the surface's own channel order: 0xFFFF0000 is taken apart
// into alpha 255, red 255, green 0 and blue 0.
void fill(SDL_Surface* s, int x, int y, int w, int h, std::uint32_t argb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24));
}

SDL_Surface* blank(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return s;
}

}  // namespace

std::uint32_t fixtureColour(int i) {
    static const std::uint32_t palette[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                            0xFFFF00FF, 0xFF00FFFF, 0xFF808080, 0xFFFFFFFF};
    // Colours repeat after eight entries, so entry 8 is red like entry 0; the index must not be
    // negative.
    return palette[i % 8];
}

std::filesystem::path prepareDisplayFixtures() {
    // The process id keeps parallel test processes apart, the serial keeps calls within one
    // process apart.
    static std::atomic<int> serial{0};
    auto dir = testsupport::scratchDir() /
               ("display-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    for (const char* name : {"icons.xml", "mini.fnt"}) {
        std::filesystem::copy_file(sourceDir() / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    SDL_Surface* atlas = blank(64, 64);
    pugi::xml_document doc;
    doc.load_file((dir / "icons.xml").c_str());
    int i = 0;
    for (auto sub : doc.child("TextureAtlas").children("SubTexture")) {
        fill(atlas, sub.attribute("x").as_int(), sub.attribute("y").as_int(), sub.attribute("width").as_int(),
             sub.attribute("height").as_int(), fixtureColour(i++));
    }
    IMG_SavePNG(atlas, (dir / "icons.png").c_str());
    SDL_FreeSurface(atlas);

    SDL_Surface* page = blank(160, 16);
    std::istringstream fnt(engine::core::readFile(dir / "mini.fnt").value_or(""));
    std::string line;
    while (std::getline(fnt, line)) {
        int id, x, y, w, h;
        // Lines that do not yield all five numbers, such as the font's header lines, draw nothing.
        if (std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h) == 5)
            fill(page, x, y, w, h, 0xFFFFFFFF);
    }
    IMG_SavePNG(page, (dir / "mini.png").c_str());
    SDL_FreeSurface(page);
    return dir;
}

}  // namespace testsupport
