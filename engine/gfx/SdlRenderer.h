#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/gfx/Renderer.h"

namespace engine::gfx {

// The renderer over SDL_Renderer: SDL_RenderGeometry, batched by picture. It runs on a
// window (hardware when available, else SDL's software renderer) or off screen on a memory
// surface, which needs no window and no video driver (tests, snapshots, benchmarks). On
// the software renderer, upright quads are blitted one by one instead, which is several
// times faster there than filling their triangles.
class SdlRenderer final : public Renderer {
public:
    // How a window is drawn: by the machine (the GPU, unless its only GL rasterises on the
    // CPU, where SDL's software renderer costs less), or as asked.
    enum class Choice { Auto, Hardware, Software };
    // The choice a setting names: "hardware", "software", else by the machine.
    static Choice choiceFrom(std::string_view setting);
    // True for the name of a GL renderer that rasterises on the CPU.
    static bool isSoftwareRasterizer(std::string_view glRenderer);
    // The name of the machine's GL renderer, asked in a short-lived child process so that the
    // game never loads GL when it will not draw with it. Made before SDL starts (the child
    // starts its own), read when the renderer is chosen.
    class GlProbe {
    public:
        GlProbe();
        ~GlProbe();
        GlProbe(const GlProbe&) = delete;
        GlProbe& operator=(const GlProbe&) = delete;
        // The renderer's name; empty when the machine has no GL or the child did not answer.
        std::string name();

    private:
        int child = -1;
        int readEnd = -1;
        std::string answer;
    };
    // True when a window is drawn by the GPU: asked so, or by the machine when it has a GL that
    // does not rasterise on the CPU (the probe is used, or one is made).
    static bool drawsOnGpu(Choice choice, GlProbe* probe = nullptr);
    // A renderer for the window that draws a screen of screenW x screenH scaled to fit it
    // (mouse positions arrive in screen pixels); nothing when even the software renderer
    // fails. Choosing by the machine uses the probe (or makes one).
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, int screenW, int screenH, Choice choice,
                                                  GlProbe* probe = nullptr);
    // An off-screen renderer of w x h pixels.
    static std::unique_ptr<SdlRenderer> offscreen(int w, int h);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(std::uint32_t clearRgb) override;
    void drawQuad(const Texture* texture, const Rectangle& local, const Matrix& toTarget,
                  std::uint32_t tintRgb, double alpha) override;
    void endFrame() override;
    int width() const override;
    int height() const override;
    int drawCalls() const override { return calls; }
    bool savePng(const std::filesystem::path& path) override;
    // The colour of one pixel of the last frame as 0xAARRGGBB (off-screen only; 0 otherwise).
    std::uint32_t pixel(int x, int y) const;

protected:
    void applyClip(const Rectangle* targetRect) override;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
    SDL_Texture* upload(const std::shared_ptr<TextureSource>& source);
    void flush();
    bool copyUpright(SDL_Texture* texture, const Texture* picture, const Rectangle& local, const Matrix& m,
                     SDL_Color colour);

    struct Uploaded {
        std::weak_ptr<TextureSource> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t drawnInFrame = 0;
        double drawnAtMs = 0;
    };
    // How long an uploaded picture that can be decoded again stays when it is not drawn.
    static constexpr double UNUSED_MS = 5000;
    std::uint64_t frame = 0;
    SDL_Renderer* renderer;
    SDL_Surface* target;  // off-screen only
    std::unordered_map<std::uint64_t, Uploaded> uploads;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    int calls = 0;
    // SDL's software renderer blits upright rectangles far faster than it fills triangles.
    bool software = false;
};

}  // namespace engine::gfx
