#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/gfx/Matrix.h"
#include "engine/gfx/Texture.h"

namespace engine::gfx {

// Where display objects draw: transformed, tinted, alpha-blended quads into a target of
// width() x height() pixels. Consecutive quads of one picture are drawn together.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame, clearing the target to the colour (0xRRGGBB).
    virtual void beginFrame(std::uint32_t clearRgb) = 0;
    // Draws the rectangle local (in the object's space) through toTarget, showing the
    // texture's region stretched over it, or a plain fill when texture is null or empty.
    virtual void drawQuad(const Texture* texture, const Rectangle& local, const Matrix& toTarget,
                          std::uint32_t tintRgb, double alpha) = 0;
    // Flushes what is pending and shows the frame.
    virtual void endFrame() = 0;
    // Size of the target in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draw calls issued during the last frame (batches of one picture count once).
    virtual int drawCalls() const = 0;
    // Writes the last frame to a PNG file; false (and a trace line) on failure.
    virtual bool savePng(const std::filesystem::path& path) = 0;

    // Limits drawing to the rectangle (target pixels) within the limit already in force, until
    // the matching popClip; scrolled lists show only what lies in their window this way.
    void pushClip(const Rectangle& targetRect);
    void popClip();
    // The limit in force; none while nothing limits drawing.
    const Rectangle* clip() const { return clips.empty() ? nullptr : &clips.back(); }

protected:
    // Makes the limit in force (none: the whole target) apply to the quads drawn from now on.
    virtual void applyClip(const Rectangle* targetRect) = 0;

private:
    std::vector<Rectangle> clips;
};

}  // namespace engine::gfx
