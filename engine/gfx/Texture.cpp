/*
 * Sets the region a texture shows: the source's full size when none is given, and size 0 when the
 * source is null, as after a failed PNG load.
 */
#include "engine/gfx/Texture.h"

namespace engine::gfx {

Texture::Texture(std::shared_ptr<TextureSource> src) : source(std::move(src)) {
    if (source) region = {0, 0, double(source->width()), double(source->height())};
}

Texture::Texture(std::shared_ptr<TextureSource> src, Rectangle r, std::optional<Rectangle> f)
    : source(std::move(src)), region(r), frame(f) {}

std::shared_ptr<Texture> Texture::fromPng(const std::filesystem::path& path) {
    return std::make_shared<Texture>(TextureSource::fromPng(path));
}

}  // namespace engine::gfx
