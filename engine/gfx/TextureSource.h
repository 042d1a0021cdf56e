#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/LiveCount.h"

struct SDL_Surface;

namespace engine::gfx {

// The pixels of one picture (a PNG, an atlas page, a font page). Shared by every texture cut
// from it; freed when the last texture lets go. Renderers upload it lazily and key their
// copies by id(), never by address. A picture read from a file is decoded only when its
// pixels are first asked for, and lets them go again once a renderer holds its own copy
// (releasePixels), so the game holds the pixels of what is on screen once, not of every
// picture it knows; asked again, they are decoded anew from the file.
class TextureSource : public core::LiveCounted<TextureSource> {
public:
    // Takes ownership of the surface; its pixels are kept for the source's life.
    explicit TextureSource(SDL_Surface* surface, std::string name = {});
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // A PNG file, measured from its header and decoded when first drawn; nothing (and a trace
    // line, once per path) when it is missing or not a PNG. Pixels that turn out not to decode
    // are drawn transparent (logged once).
    static std::shared_ptr<TextureSource> fromPng(const std::filesystem::path& path);
    // A picture of w x h pixels of one colour (0xAARRGGBB), for tests and plain fills.
    static std::shared_ptr<TextureSource> solid(int w, int h, std::uint32_t argb, std::string name = {});

    int width() const { return w; }
    int height() const { return h; }
    const std::string& name() const { return label; }
    // A number unique in the run, so renderer caches never confuse a freed source with a new one.
    std::uint64_t id() const { return uid; }
    // The pixels, decoded now if they are not held (never null).
    SDL_Surface* surface() const;
    // Lets go of pixels that can be decoded again from the file; kept otherwise.
    void releasePixels();
    // True when the pixels come from a file and can be let go.
    bool reloadable() const { return !file.empty(); }
    // True while the pixels are held in memory.
    bool holdsPixels() const { return pixels != nullptr; }
    // True when every pixel is fully opaque (known from the first decoding on), so the picture
    // can be copied without blending.
    bool opaque() const { return allOpaque; }

private:
    TextureSource(std::filesystem::path file, int width, int height);
    void takePixels(SDL_Surface* surface) const;
    mutable SDL_Surface* pixels = nullptr;
    mutable bool allOpaque = false;
    std::filesystem::path file;
    int w = 0, h = 0;
    std::string label;
    std::uint64_t uid;
};

}  // namespace engine::gfx
