#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/LiveCount.h"
#include "engine/gfx/Rectangle.h"
#include "engine/gfx/TextureSource.h"

namespace engine::gfx {

// A picture to draw: a region of a shared source, optionally trimmed (the region sits at an
// offset inside a larger untrimmed frame, as atlas packers store it). An empty texture has no
// source and size 0; it draws as nothing.
class Texture : public core::LiveCounted<Texture> {
public:
    Texture() = default;
    // The whole source.
    explicit Texture(std::shared_ptr<TextureSource> source);
    // A region of the source in pixels; frame, when given, is the untrimmed frame with the
    // region's offset as the atlas writes it (frameX/frameY are zero or negative).
    Texture(std::shared_ptr<TextureSource> source, Rectangle region,
            std::optional<Rectangle> frame = std::nullopt);

    // A whole PNG file; an empty texture (logged once) when it is missing or malformed.
    static std::shared_ptr<Texture> fromPng(const std::filesystem::path& path);

    // Size of the untrimmed frame (the size an image of it gets).
    double width() const { return frame ? frame->width : region.width; }
    double height() const { return frame ? frame->height : region.height; }
    // True when there is nothing to draw.
    bool empty() const { return !source || region.width <= 0 || region.height <= 0; }
    // Where the region is drawn inside the frame (0,0 unless trimmed).
    double offsetX() const { return frame ? -frame->x : 0; }
    double offsetY() const { return frame ? -frame->y : 0; }
    // The region in source pixels.
    const Rectangle& sourceRegion() const { return region; }
    const std::shared_ptr<TextureSource>& textureSource() const { return source; }

private:
    std::shared_ptr<TextureSource> source;
    Rectangle region;
    std::optional<Rectangle> frame;
};

}  // namespace engine::gfx
