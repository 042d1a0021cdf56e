#include "engine/gfx/TextureSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/core/Trace.h"

namespace engine::gfx {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

TextureSource::TextureSource(SDL_Surface* surface, std::string name)
    : label(std::move(name)), uid(nextId++) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    pixels = surface;
    w = surface ? surface->w : 0;
    h = surface ? surface->h : 0;
}

TextureSource::~TextureSource() {
    if (pixels) SDL_FreeSurface(pixels);
}

std::shared_ptr<TextureSource> TextureSource::fromPng(const std::filesystem::path& path) {
    SDL_Surface* s = IMG_Load(path.string().c_str());
    if (!s) {
        core::Trace::once("png:" + path.string(), "gfx",
                          "cannot load picture " + path.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<TextureSource>(s, path.stem().string());
}

std::shared_ptr<TextureSource> TextureSource::solid(int w, int h, std::uint32_t argb, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w > 0 ? w : 1, h > 0 ? h : 1, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF,
                                 (argb >> 24) & 0xFF));
    }
    return std::make_shared<TextureSource>(s, std::move(name));
}

}  // namespace engine::gfx
