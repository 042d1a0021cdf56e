/*
 * Holds a picture's pixels and decides when they are in memory. A source built on a surface keeps
 * it for life; one from fromPng starts with only the size in the file's header. surface() decodes
 * on demand and takePixels notes whether the result is opaque; after releasePixels the next
 * surface() decodes again. Calls on one source must not overlap between threads, since the const
 * surface() fills mutable fields without a lock.
 */
#include "engine/gfx/TextureSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/core/Trace.h"

namespace engine::gfx {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

TextureSource::TextureSource(SDL_Surface* surface, std::string name) : label(std::move(name)), uid(nextId++) {
    if (!surface) surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    takePixels(surface);
    w = surface ? surface->w : 0;
    h = surface ? surface->h : 0;
}

// label is taken from file because path has been moved from by then; this needs file declared
// before label in the class.
TextureSource::TextureSource(std::filesystem::path path, int width, int height)
    : file(std::move(path)), w(width), h(height), label(file.stem().string()), uid(nextId++) {}

TextureSource::~TextureSource() {
    if (pixels) SDL_FreeSurface(pixels);
}

SDL_Surface* TextureSource::surface() const {
    if (pixels) return pixels;
    SDL_Surface* decoded = IMG_Load(file.string().c_str());
    // Texture regions were set from the header's size, so pixels of another size count as a failed
    // decode. SDL_SetError puts the reason where IMG_GetError reads it below.
    if (decoded && (decoded->w != w || decoded->h != h)) {
        SDL_FreeSurface(decoded);
        decoded = nullptr;
        SDL_SetError("its size differs from its header");
    }
    if (!decoded) {
        core::Trace::once("png:" + file.string(), "gfx", "cannot decode picture " + file.string() + ": " + IMG_GetError());
        // Drawn as nothing, at the size its textures were cut for.
        decoded = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
        if (decoded) SDL_FillRect(decoded, nullptr, 0);
    }
    takePixels(decoded);
    return pixels;
}

// Opaque is claimed only when proven; formats that are not examined leave it false. Earlier pixels
// are not freed here, so callers must hold none.
void TextureSource::takePixels(SDL_Surface* surface) const {
    pixels = surface;
    allOpaque = false;
    if (!surface) return;
    const SDL_PixelFormat* f = surface->format;
    std::uint32_t key = 0;
    if (f->palette || SDL_GetColorKey(surface, &key) == 0) return;  // transparency may hide there
    if (f->Amask == 0) {
        allOpaque = true;
        return;
    }
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
    const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rows + std::size_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // One pixel settles it: with the mask 0xFF000000, 0xFE102030 leaves 0xFE000000, so the
            // picture is not opaque.
            if ((row[x] & f->Amask) != f->Amask) return;
        }
    }
    allOpaque = true;
}

// A pointer got earlier from surface() is invalid once the pixels are freed. allOpaque is kept, so
// opaque() still answers without decoding.
void TextureSource::releasePixels() {
    if (!reloadable() || !pixels) return;
    SDL_FreeSurface(pixels);
    pixels = nullptr;
}

namespace {

// The size a PNG file's header gives; nothing when the file is missing or no PNG.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open it";
        return std::nullopt;
    }
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() != sizeof head || std::memcmp(head, SIGNATURE, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        why = "not a PNG file";
        return std::nullopt;
    }
    auto big = [&](int at) {
        // Big-endian: the bytes 00 00 02 80 give 640. The casts come before the shifts because a
        // byte of 0x80 or more shifted by 24 would overflow an int.
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
               std::uint32_t(head[at + 3]);
    };
    std::uint32_t width = big(16), height = big(20);
    // PNG allows up to 2^31 - 1; pictures of the game stay far below this bound.
    constexpr std::uint32_t LARGEST = 16384;
    if (width == 0 || height == 0 || width > LARGEST || height > LARGEST) {
        why = "its size " + std::to_string(width) + "x" + std::to_string(height) + " is out of bounds";
        return std::nullopt;
    }
    return std::pair{int(width), int(height)};
}

}  // namespace

std::shared_ptr<TextureSource> TextureSource::fromPng(const std::filesystem::path& path) {
    std::string why;
    auto size = pngSize(path, why);
    if (!size) {
        core::Trace::once("png:" + path.string(), "gfx", "cannot load picture " + path.string() + ": " + why);
        return nullptr;
    }
    // make_shared cannot reach the private constructor.
    return std::shared_ptr<TextureSource>(new TextureSource(path, size->first, size->second));
}

std::shared_ptr<TextureSource> TextureSource::solid(int w, int h, std::uint32_t argb, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w > 0 ? w : 1, h > 0 ? h : 1, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        // The colour is split because SDL_MapRGBA takes alpha last: 0x80FF0000 becomes red 255,
        // green 0, blue 0, alpha 128.
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF,
                                 (argb >> 24) & 0xFF));
    }
    return std::make_shared<TextureSource>(s, std::move(name));
}

}  // namespace engine::gfx
