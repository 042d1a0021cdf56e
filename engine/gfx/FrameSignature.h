#pragma once
#include <cstdint>

#include "engine/gfx/Renderer.h"

namespace engine::gfx {

// A renderer that draws nothing and sums up what would have been drawn: the clear colour and
// every quad (picture and region, rectangle, transformation, tint, alpha), in order. Two
// frames with the same signature put the same pixels on the screen, so the window loop draws
// and presents only when the signature changes.
class FrameSignature final : public Renderer {
public:
    FrameSignature(int width, int height) : w(width), h(height) {}

    void beginFrame(std::uint32_t clearRgb) override;
    void drawQuad(const Texture* texture, const Rectangle& local, const Matrix& toTarget, std::uint32_t tintRgb,
                  double alpha) override;
    void endFrame() override {}
    int width() const override { return w; }
    int height() const override { return h; }
    int drawCalls() const override { return 0; }
    bool savePng(const std::filesystem::path&) override { return false; }

    // The sum of the frame drawn so far.
    std::uint64_t value() const { return hash; }

protected:
    void applyClip(const Rectangle* targetRect) override;

private:
    void mix(std::uint64_t v);
    void mix(double v);
    int w, h;
    std::uint64_t hash = 14695981039346656037ull;
};

}  // namespace engine::gfx
