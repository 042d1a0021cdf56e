#pragma once
#include <memory>

#include "engine/display/Quad.h"
#include "engine/gfx/Texture.h"

namespace engine::display {

// A quad showing a texture, tinted by its colour. A missing texture shows nothing.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<gfx::Texture> texture);

    const std::shared_ptr<gfx::Texture>& texture() const { return tex; }
    // Shows another texture at the current size (frame animations keep their size).
    void setTexture(std::shared_ptr<gfx::Texture> texture);
    // Gives the image the size of its texture again.
    void readjustSize();

    void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) override;

protected:
    void disposeContent() override;

private:
    std::shared_ptr<gfx::Texture> tex;
};

}  // namespace engine::display
