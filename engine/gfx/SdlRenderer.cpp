/*
 * Draws tinted, alpha-blended quads through an SDL_Renderer, either into a window or onto a memory
 * surface, after deciding whether a window gets the GPU or SDL's software path. A quad passes from
 * drawQuad through upload, which caches one SDL texture per picture, and then joins the current
 * batch or is blitted at once by copyUpright. Whatever breaks a batch has to call flush first,
 * because quads must reach the target in the order they were given. beginFrame advances the frame
 * counter that upload stamps on textures, and endFrame compares those stamps to drop textures no
 * longer in use.
 */
#include "engine/gfx/SdlRenderer.h"

#include <cmath>

#include <SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"

namespace engine::gfx {

namespace {

// The GL renderer's name, read on a hidden window of its own; empty when no GL context can
// be made.
std::string readGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        // glGetString answers for the current context, and creating the context above has made it
        // current.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
        if (const unsigned char* text = getString ? getString(GL_RENDERER_NAME) : nullptr) {
            // Copied here because the text belongs to the context deleted next.
            name = reinterpret_cast<const char*>(text);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // SDL would otherwise put a GL renderer behind the window's own pixels, which is what
    // choosing the software renderer avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Matches by part of the lower-cased name, so "SwiftShader Device" is found through "swiftshader".
// An empty name gives false, which is why drawsOnGpu tests for emptiness separately.
bool SdlRenderer::isSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (lower.find(cpu) != std::string::npos) return true;
    }
    return false;
}

// The match is exact and case-sensitive: "Hardware" is logged as unknown and ends as Auto, while
// an empty setting or "auto" gives Auto without a log line.
SdlRenderer::Choice SdlRenderer::choiceFrom(std::string_view setting) {
    if (setting == "hardware") return Choice::Hardware;
    if (setting == "software") return Choice::Software;
    if (!setting.empty() && setting != "auto") {
        core::Trace::log("gfx", "unknown renderer setting '" + std::string(setting) + "', choosing by the machine");
    }
    return Choice::Auto;
}

SdlRenderer::GlProbe::GlProbe() {
    int fds[2];
    // With no pipe, readEnd stays -1 and name() returns the empty answer, which drawsOnGpu takes
    // as no GL.
    if (pipe(fds) != 0) return;
    child = fork();
    if (child == 0) {
        // The child starts its own video, asks, writes the answer and leaves at once.
        close(fds[0]);
        std::string name = SDL_Init(SDL_INIT_VIDEO) == 0 ? readGlRenderer() : std::string();
        ssize_t written = write(fds[1], name.data(), name.size());
        (void)written;
        // _exit skips the exit handlers and static destructors inherited from the parent, which
        // must run in the parent alone.
        _exit(0);
    }
    // The parent must give up its write end: the pipe reports end of file once no writer is left,
    // and that is how name() learns that the answer is complete.
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return;
    }
    readEnd = fds[0];
}

// Asking for the name also closes the pipe and reaps the child, so a probe nobody read leaves
// neither behind. It may therefore wait here.
SdlRenderer::GlProbe::~GlProbe() { name(); }

// The first call collects the answer and sets readEnd to -1; later calls return the stored text
// without waiting.
std::string SdlRenderer::GlProbe::name() {
    if (readEnd >= 0) {
        // A driver that hangs must not hold the game: the answer is awaited a bounded time.
        constexpr int LIMIT_MS = 3000;
        char buffer[256];
        pollfd wait{readEnd, POLLIN, 0};
        // The limit applies to each wait. A child that exits also wakes poll, and read then
        // returns 0, which ends the loop; a timeout or 1024 collected bytes end it too.
        while (answer.size() < 1024 && poll(&wait, 1, LIMIT_MS) > 0) {
            ssize_t n = read(readEnd, buffer, sizeof buffer);
            if (n <= 0) break;
            answer.append(buffer, std::size_t(n));
        }
        close(readEnd);
        readEnd = -1;
        // Killing first keeps waitpid from blocking on a hung child. One that has already exited
        // still holds its process id until it is waited for, so the signal cannot hit another
        // process.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return answer;
}

// An explicit choice is answered without touching the probe. For Auto without a probe, a temporary
// one forks and is waited for right here.
bool SdlRenderer::drawsOnGpu(Choice choice, GlProbe* probe) {
    if (choice != Choice::Auto) return choice == Choice::Hardware;
    std::string gl = probe ? probe->name() : GlProbe().name();
    // Drawing through a GL that rasterises on the CPU costs a pool of worker threads, the
    // driver's memory and its full-screen clears, for no gain over the software path.
    bool gpu = !gl.empty() && !isSoftwareRasterizer(gl);
    core::Trace::log("gfx", "GL renderer '" + gl + "': drawing with the " + (gpu ? "hardware" : "software") + " renderer");
    return gpu;
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, int screenW, int screenH, Choice choice,
                                                    GlProbe* probe) {
    choice = drawsOnGpu(choice, probe) ? Choice::Hardware : Choice::Software;
    SDL_Renderer* r = nullptr;
    if (choice == Choice::Hardware) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) core::Trace::log("gfx", std::string("no hardware renderer, using software: ") + SDL_GetError());
    }
    // Reached by choice or after the hardware attempt failed, so a window falls back before giving
    // up.
    if (!r) r = createSoftware(window);
    if (!r) {
        core::Trace::log("gfx", std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r, screenW, screenH);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

// Sizes below 1 are raised to 1, so offscreen(0, -5) makes a 1 x 1 target.
std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        core::Trace::log("gfx", std::string("cannot create an off-screen renderer: ") + SDL_GetError());
        // SDL's software renderer does not own its surface, so it is freed separately, here and in
        // the destructor.
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* t) : renderer(r), target(t) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asked of the renderer itself, since forWindow may have fallen back from hardware to
    // software.
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The order matters: destroying the renderer would free its textures as well, and the surface must
// outlive the renderer drawing into it.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, u] : uploads) SDL_DestroyTexture(u.texture);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

// This is the real output size, which can differ from the logical screen size set in forWindow; it
// is 0 if SDL cannot tell.
int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void SdlRenderer::beginFrame(std::uint32_t clearRgb) {
    calls = 0;
    ++frame;
    // For example, 0xFF8000 clears to red 255, green 128, blue 0.
    SDL_SetRenderDrawColor(renderer, (clearRgb >> 16) & 0xFF, (clearRgb >> 8) & 0xFF, clearRgb & 0xFF, 255);
    SDL_RenderClear(renderer);
}

SDL_Texture* SdlRenderer::upload(const std::shared_ptr<TextureSource>& source) {
    auto it = uploads.find(source->id());
    if (it != uploads.end()) {
        it->second.drawnInFrame = frame;
        return it->second.texture;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, source->surface());
    // The renderer's copy is the one drawn from now on.
    source->releasePixels();
    if (!t) {
        core::Trace::once("upload:" + source->name(), "gfx",
                          "cannot upload picture " + source->name() + ": " + SDL_GetError());
        // Nothing is stored on failure, so the next quad with this picture tries again.
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pictures drawn larger or smaller than their pixels (the number boxes at twice their
    // size, bubbles squashing) are filtered, not stepped.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The cache holds the source weakly, so it does not keep a picture alive; endFrame notices
    // when the last owner is gone.
    uploads[source->id()] = {source, t, frame, core::Clock::current().nowMs()};
    return t;
}

void SdlRenderer::drawQuad(const Texture* texture, const Rectangle& local, const Matrix& m,
                           std::uint32_t tint, double alpha) {
    if (alpha <= 0 || local.width <= 0 || local.height <= 0) return;
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        if (texture->empty()) return;  // a missing picture draws as nothing
        tex = upload(texture->textureSource());
        if (!tex) return;
        const Rectangle& r = texture->sourceRegion();
        double sw = texture->textureSource()->width(), sh = texture->textureSource()->height();
        // Texture coordinates run from 0 to 1 over the whole picture: in one 256 pixels wide, a
        // region at x 64 of width 32 spans 0.25 to 0.375.
        u0 = float(r.x / sw), v0 = float(r.y / sh), u1 = float(r.right() / sw), v1 = float(r.bottom() / sh);
    }
    SDL_Color c{Uint8((tint >> 16) & 0xFF), Uint8((tint >> 8) & 0xFF), Uint8(tint & 0xFF),
                Uint8(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5)};
    // Turned, skewed or mirrored quads need the triangles below, and so does an upright one whose
    // blit failed.
    if (software && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && copyUpright(tex, texture, local, m, c)) return;
    // Flush before changing batchTexture, because flush draws the pending vertices with it. Plain
    // fills share the null texture and batch together.
    if (tex != batchTexture) flush();
    batchTexture = tex;
    Point p[4] = {m.transform(local.x, local.y), m.transform(local.right(), local.y),
                  m.transform(local.right(), local.bottom()), m.transform(local.x, local.bottom())};
    float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    int base = int(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({{float(p[i].x), float(p[i].y)}, c, {uv[i][0], uv[i][1]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad in a batch has
    // base 4 and adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

bool SdlRenderer::copyUpright(SDL_Texture* tex, const Texture* picture, const Rectangle& local, const Matrix& m,
                              SDL_Color c) {
    // Quads batched earlier lie beneath this one, so they must be drawn first.
    flush();
    Point p = m.transform(local.x, local.y);
    SDL_FRect dst{float(p.x), float(p.y), float(local.width * m.a), float(local.height * m.d)};
    ++calls;
    if (!tex) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        return SDL_RenderFillRectF(renderer, &dst) == 0;
    }
    const Rectangle& r = picture->sourceRegion();
    SDL_Rect src{int(r.x), int(r.y), int(r.width), int(r.height)};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // An opaque picture drawn at full alpha is copied: blending it would change nothing.
    bool copy = c.a == 255 && picture->textureSource()->opaque();
    if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    bool ok = SDL_RenderCopyF(renderer, tex, &src, &dst) == 0;
    // The blend mode stays with the texture. Left at NONE, a later translucent quad of this
    // picture would overwrite what lies under it.
    if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return ok;
}

void SdlRenderer::flush() {
    if (vertices.empty()) return;
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    ++calls;
    vertices.clear();
    indices.clear();
}

void SdlRenderer::applyClip(const Rectangle* r) {
    // What is pending was meant for the limit before.
    flush();
    if (!r) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Fractions round outwards so that partly covered pixels stay inside: edges at 10.4 and 20.2
    // give left 10 and width 11.
    int left = int(std::floor(r->x)), top = int(std::floor(r->y));
    SDL_Rect box{left, top, std::max(0, int(std::ceil(r->right())) - left), std::max(0, int(std::ceil(r->bottom())) - top)};
    SDL_RenderSetClipRect(renderer, &box);
}

void SdlRenderer::endFrame() {
    flush();
    // The loop below may destroy this texture, so the next frame must not start with a pointer to
    // it.
    batchTexture = nullptr;
    SDL_RenderPresent(renderer);
    // Pictures nobody holds any more leave the GPU too, and so do those that can be decoded
    // again and were not drawn for a while (the screen that showed them is gone).
    double now = core::Clock::current().nowMs();
    for (auto it = uploads.begin(); it != uploads.end();) {
        Uploaded& u = it->second;
        if (u.drawnInFrame == frame) u.drawnAtMs = now;
        auto source = u.source.lock();
        // A picture last drawn at 1000 ms goes at the first frame ending at 6000 ms or later. One
        // that cannot be decoded again stays while it has an owner, since upload has released its
        // pixels.
        if (!source || (source->reloadable() && now - u.drawnAtMs >= UNUSED_MS)) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::savePng(const std::filesystem::path& path) {
    // Off screen, the target already holds the frame; a window's pixels are read back into a
    // temporary surface, the one freed at the end.
    SDL_Surface* shot = target;
    if (!shot) {
        int w = width(), h = height();
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
    }
    std::error_code ec;
    // An error here is not checked by itself; if the folder is missing, the save below fails and
    // is logged.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    bool ok = shot && IMG_SavePNG(shot, path.string().c_str()) == 0;
    if (!ok) core::Trace::log("gfx", "cannot write snapshot " + path.string() + ": " + SDL_GetError());
    if (shot && shot != target) SDL_FreeSurface(shot);
    return ok;
}

std::uint32_t SdlRenderer::pixel(int x, int y) const {
    if (!target || x < 0 || y < 0 || x >= target->w || y >= target->h) return 0;
    // The pitch counts bytes and may exceed width times 4, so the row is found through a byte
    // pointer before indexing pixels.
    const auto* row = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace engine::gfx
