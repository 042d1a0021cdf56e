#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Renderer.h"

union pixman_image;

namespace engine::gfx {

// A box of whole pixels.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : (long long)w * h; }
    PixelBox intersected(const PixelBox& o) const;
    PixelBox united(const PixelBox& o) const;
    bool overlaps(const PixelBox& o) const { return !intersected(o).empty(); }
    bool operator==(const PixelBox&) const = default;
};

// The renderer of the software path: it draws on the CPU (pixman) into 32-bit xRGB pixels, a
// window's own surface or a buffer of its own. Each frame it keeps what it drew (every quad
// with its picture, place, transformation, tint, alpha and limit) and compares it with the
// frame before; only the pixels the changed quads covered before or cover now are cleared and
// drawn again, and changed() says which, so that only those are sent to the screen. A pixel is
// computed from the quad and its own position alone, never from the area being redrawn, so the
// redrawn pixels are the ones a whole redraw gives. The whole target is drawn at the first
// frame, after a new target, after redrawAll() and when most of it changed anyway (a screen
// switch).
class SoftwareRenderer final : public Renderer {
public:
    // Changes draws what changed since the frame before; Whole draws every frame whole (the
    // measure and the check of the other).
    enum class Mode { Changes, Whole };

    explicit SoftwareRenderer(Mode mode = Mode::Changes);
    // A renderer with a buffer of its own of w x h pixels.
    static std::unique_ptr<SoftwareRenderer> offscreen(int w, int h, Mode mode = Mode::Changes);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Draws from the next frame on into w x h pixels held by someone else (stride bytes a row),
    // whole at first. The pixels must stay until another target is set or the renderer goes.
    void setTarget(std::uint32_t* pixels, int w, int h, int stride);
    // The next frame is drawn whole: the target lost what it showed.
    void redrawAll() { wholeNext = true; }
    // The boxes the last frame drew; empty when it changed nothing.
    const std::vector<PixelBox>& changed() const { return changedBoxes; }
    // True when the last frame was drawn whole.
    bool drewWhole() const { return lastWhole; }

    void beginFrame(std::uint32_t clearRgb) override;
    void drawQuad(const Texture* texture, const Rectangle& local, const Matrix& toTarget, std::uint32_t tintRgb,
                  double alpha) override;
    void endFrame() override;
    int width() const override { return targetW; }
    int height() const override { return targetH; }
    int drawCalls() const override { return calls; }
    bool savePng(const std::filesystem::path& path) override;
    // The colour of one pixel of the last frame as 0xFFRRGGBB (0 outside the target).
    std::uint32_t pixel(int x, int y) const;
    // One row of the target's pixels (xRGB; the top byte means nothing).
    const std::uint32_t* row(int y) const;

protected:
    void applyClip(const Rectangle* targetRect) override;

private:
    struct Picture;
    struct Scaled;
    // One quad as drawn: what decides its pixels, and the pixels it may touch.
    struct Item {
        std::uint64_t sum = 0;
        std::uint64_t source = 0;  // the picture's id; 0 for a plain fill
        Rectangle region, local;
        Matrix m;
        std::uint32_t tint = 0;
        int alpha = 0;
        PixelBox clip;
        bool clipped = false;
        PixelBox box;
        PixelBox placed;  // where it lands, before the target's edges and the limit cut it
        // How a pixel of the target finds its place in the picture (a region of it, from its
        // top-left corner), and how the picture is sampled there.
        Matrix toSource;
        bool upright = false;  // axis-aligned and not flipped: the box is exactly what it covers
        bool exact = false;    // drawn at its own size on whole pixels: copied, not filtered
        bool fromCopy = false; // drawn from a copy made at its size
        Picture* picture = nullptr;  // this frame only
        Scaled* scaled = nullptr;    // the copy at the size drawn, if drawn from one; this frame only
        Scaled* tinted = nullptr;    // the region tinted, if drawn from it; this frame only
        bool sameAs(const Item& o) const;
    };
    Picture* upload(const std::shared_ptr<TextureSource>& source);
    Scaled* copyOf(Picture& picture, const Rectangle& region, std::uint32_t tint, int w, int h, bool resized);
    static void tintPixels(const std::uint32_t* from, int fromRow, std::uint32_t* to, int toRow, int w, int h,
                           std::uint32_t tint, int alpha);
    void findChanges();
    void mergeChanges();
    // True when the quad leaves nothing of what lies under it inside the box.
    static bool hides(const Item& item, const PixelBox& box);
    // Clears and draws the changed boxes.
    void paintChanges();
    void paint(const Item& item, const PixelBox& within);
    pixman_image* scratchImage(int w, int h);

    Mode mode;
    std::vector<std::uint32_t> own;  // the buffer of an off-screen renderer
    std::uint32_t* target = nullptr;
    int targetW = 0, targetH = 0, stride = 0;
    pixman_image* targetImage = nullptr;
    std::vector<std::uint32_t> scratch;
    pixman_image* scratchImg = nullptr;
    int scratchW = 0, scratchH = 0;
    pixman_image* unit = nullptr;  // one white pixel: the shape of a turned plain fill
    std::uint32_t clearColour = 0, shownClear = 0;
    bool wholeNext = true, lastWhole = false;
    PixelBox clipBox;
    bool clipping = false;
    std::vector<Item> drawn, shown;
    std::vector<char> drawnKept, shownKept;
    std::vector<PixelBox> changedBoxes, merged;
    struct Corners {
        std::int32_t x1, y1, x2, y2;
    };
    std::vector<Corners> boxes32;  // the changed boxes as pixman reads them
    std::vector<std::size_t> starts, order;  // the quad each changed box starts at; boxes by it
    std::unordered_map<std::uint64_t, std::unique_ptr<Picture>> pictures;
    std::uint64_t frame = 0;
    int calls = 0;
};

}  // namespace engine::gfx
