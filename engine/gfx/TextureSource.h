#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/LiveCount.h"

struct SDL_Surface;

namespace engine::gfx {

// The pixels of one loaded picture (a PNG, an atlas page, a font page). Shared by
// every texture cut from it; freed when the last texture lets go. Renderers upload it
// lazily and key their copies by id(), never by address.
class TextureSource : public core::LiveCounted<TextureSource> {
public:
    // Takes ownership of the surface (converted to ARGB8888, the format the renderer draws into).
    explicit TextureSource(SDL_Surface* surface, std::string name = {});
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Loads a PNG; nothing (and a trace line, once per path) when it is missing or malformed.
    static std::shared_ptr<TextureSource> fromPng(const std::filesystem::path& path);
    // A picture of w x h pixels of one colour (0xAARRGGBB), for tests and plain fills.
    static std::shared_ptr<TextureSource> solid(int w, int h, std::uint32_t argb, std::string name = {});

    int width() const { return w; }
    int height() const { return h; }
    const std::string& name() const { return label; }
    // A number unique in the run, so renderer caches never confuse a freed source with a new one.
    std::uint64_t id() const { return uid; }
    // The ARGB8888 pixels (never null).
    SDL_Surface* surface() const { return pixels; }

private:
    SDL_Surface* pixels = nullptr;
    int w = 0, h = 0;
    std::string label;
    std::uint64_t uid;
};

}  // namespace engine::gfx
