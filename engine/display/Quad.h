#pragma once
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace engine::display {

// A filled rectangle of one colour.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    // Fill colour, or tint for images (0xRRGGBB; white leaves a picture as it is).
    std::uint32_t color() const { return tint; }
    void setColor(std::uint32_t rgb) { tint = rgb & 0xFFFFFF; }
    // Changes the rectangle itself rather than the scale.
    void setSize(double width, double height);

    void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) override;

protected:
    gfx::Rectangle localRect() const override { return {0, 0, qw, qh}; }

private:
    double qw, qh;
    std::uint32_t tint;
};

}  // namespace engine::display
