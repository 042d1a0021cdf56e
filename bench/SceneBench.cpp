// Drawing what the game draws: the home screen, a level in play and the report card, as the
// game puts them on the screen frame after frame, at 1024x768 and 2048x1536. The frames are
// recorded once from the real game run headless on a script (only the frames that show
// something new, as the window draws them), then drawn again and again: redrawing only what
// changed ("changes"), the whole frame on the same path ("whole"), and SDL's software renderer
// drawing the whole frame ("sdl"). The time is per frame; core_percent is the per cent of a
// core that drawing the scene takes for each second of it. "changes-paced" records the scene
// as the window plays it, with ambient motion (the bubbles' squeeze and bob, looping clips)
// stepped 30 times a second: its core_percent is what the window's drawing costs.
//
// Goals, drawing alone (the window adds its event loop and the display's share): a level in
// play, changes-paced, at most 1 % of a core at 1024x768 and 3 % at 2048x1536; the home screen
// at most 0.1 % and 0.2 %.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/app/EngineShell.h"
#include "engine/app/FramePace.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/core/AppFolders.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/gfx/FrameSignature.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/store/LocalStore.h"
#include "root/FWHandler.h"
#include "root/Registrations.h"
#include "root/ServiceStartup.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// One quad as the game drew it, with the limit in force.
struct Quad {
    std::shared_ptr<const gfx::Texture> texture;
    gfx::Rectangle local;
    gfx::Matrix m;
    std::uint32_t tint = 0;
    double alpha = 1;
    std::optional<gfx::Rectangle> clip;
};

struct Frame {
    std::uint32_t clear = 0;
    std::vector<Quad> quads;
};

// A scene's frames and the game time they span.
struct Scene {
    std::vector<Frame> frames;
    double ms = 0;
};

// Keeps every quad of the frames drawn on it.
class Recorder final : public gfx::Renderer {
public:
    Recorder(int w, int h) : w(w), h(h) {}
    void beginFrame(std::uint32_t clearRgb) override { current = {clearRgb, {}}; }
    void drawQuad(const gfx::Texture* texture, const gfx::Rectangle& local, const gfx::Matrix& m, std::uint32_t tint,
                  double alpha) override {
        Quad q;
        if (texture) q.texture = std::make_shared<const gfx::Texture>(*texture);
        q.local = local, q.m = m, q.tint = tint, q.alpha = alpha;
        if (clip()) q.clip = *clip();
        current.quads.push_back(std::move(q));
    }
    void endFrame() override { frames.push_back(std::move(current)); }
    int width() const override { return w; }
    int height() const override { return h; }
    int drawCalls() const override { return 0; }
    bool savePng(const std::filesystem::path&) override { return false; }

    std::vector<Frame> frames;

protected:
    void applyClip(const gfx::Rectangle*) override {}

private:
    int w, h;
    Frame current;
};

void replay(gfx::Renderer& r, const Frame& f) {
    r.beginFrame(f.clear);
    std::optional<gfx::Rectangle> limit;
    for (const Quad& q : f.quads) {
        if (q.clip != limit) {
            if (limit) r.popClip();
            if (q.clip) r.pushClip(*q.clip);
            limit = q.clip;
        }
        r.drawQuad(q.texture.get(), q.local, q.m, q.tint, q.alpha);
    }
    if (limit) r.popClip();
    r.endFrame();
}

// The play, in parts: each part's frames belong to the scene it names (none: not kept).
const std::pair<const char*, const char*> PLAY[] = {
    {"", "wait 2500\n"},
    {"home", "wait 2000\n"},
    {"", "tap 455 540\nwait 900\ntype Ada\ntap 773 535\ntap 760 657\nwait 1400\ntap 500 220\nwait 1200\n"
         "tap 330 235\nwait 4000\n"},
    {"level", "drag 684 398 194 392 6\nwait 600\ndrag 376 367 268 549 6\nwait 600\ndrag 551 531 507 289 6\nwait 600\n"
              "drag 866 310 942 468 6\nwait 4600\ndrag 353 430 216 675 6\nwait 600\ndrag 553 606 669 499 6\nwait 600\n"
              "drag 893 401 515 341 6\nwait 600\ndrag 405 593 923 616 6\nwait 600\n"},
    {"", "wait 4000\ndrag 599 546 934 405 6\nwait 600\ndrag 565 312 152 627 6\nwait 600\ndrag 449 490 961 571 6\n"
         "wait 600\ndrag 736 675 206 355 6\nwait 4600\ndrag 385 602 597 517 6\nwait 600\ndrag 242 455 900 597 6\n"
         "wait 600\ndrag 129 650 459 376 6\nwait 600\ndrag 783 465 581 699 6\nwait 4600\ndrag 325 584 606 657 6\n"
         "wait 600\ndrag 602 447 213 318 6\nwait 600\ndrag 776 425 908 527 6\nwait 600\ndrag 208 692 496 333 6\n"
         "wait 12600\ntap 935 389\nwait 1500\ntap 945 710\nwait 1200\n"},
    {"reportcard", "tap 108 351\nwait 400\ntap 300 180\nwait 600\ntap 108 515\nwait 400\ndrag 600 600 600 350 12\n"
                   "wait 300\n"},
};

using Scenes = std::map<std::string, Scene>;

// The game from a fresh app storage, headless with the seed the drags were written for, and
// the frames of each scene; paced, ambient motion steps as in the window.
Scenes record(int w, int h, bool paced) {
    core::RunState::reset();
    auto quiet = core::Trace::setSink([](std::string_view, std::string_view) {});
    const fs::path data = fs::temp_directory_path() / ("zumora-bench-scenes-" + std::to_string(::getpid()));
    fs::remove_all(data);
    core::AppFolders::setData(data);
    Scenes scenes;
    {
        core::ScopedRandom seeded(std::make_shared<core::SeededRandom>(7));
        app::HeadlessRunner runner(w, h);
        zumora::Registrations::install();
        zumora::ServiceStartup::install(runner.runtime());
        auto game = zumora::FWHandler::startStandalone(runner.runtime());
        if (paced) anim::Juggler::main().setAmbientStep(app::FramePace::AMBIENT_STEP_MS / 1000);
        Recorder recorder(w, h);
        std::string scene;
        std::uint64_t shown = 0;
        runner.runtime().frames().add(loop::FramePhase::Draw, [&](double) {
            if (scene.empty()) return;
            gfx::FrameSignature signature(w, h);
            runner.runtime().draw(signature);
            if (signature.value() == shown) return;
            shown = signature.value();
            runner.runtime().draw(recorder);
        });
        for (const auto& [name, text] : PLAY) {
            std::string why;
            auto script = app::Script::parse(text, why);
            if (!script) throw std::runtime_error(why);
            scene = name;
            shown = 0;
            const double from = runner.clock().nowMs();
            if (!script->run(runner, why)) throw std::runtime_error(why);
            if (!scene.empty()) scenes[scene] = {std::move(recorder.frames), runner.clock().nowMs() - from};
            recorder.frames.clear();
        }
        scene.clear();
        game.reset();
    }
    app::EngineShell::instance()->reset();
    store::LocalStore::closeAll();
    core::AppFolders::reset();
    fs::remove_all(data);
    core::Trace::setSink(quiet);
    core::RunState::reset();
    return scenes;
}

const Scene& recorded(const std::string& scene, int w, int h, bool paced) {
    static std::map<std::tuple<int, int, bool>, Scenes> scenes;
    auto it = scenes.find({w, h, paced});
    if (it == scenes.end()) it = scenes.emplace(std::tuple{w, h, paced}, record(w, h, paced)).first;
    return it->second[scene];
}

// The CPU time this thread has used.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

enum class Path { Changes, ChangesPaced, Whole, Sdl };

void drawScene(benchmark::State& state, const std::string& scene, int w, int h, Path path) {
    const Scene& played = recorded(scene, w, h, path == Path::ChangesPaced);
    const auto& all = played.frames;
    if (all.empty()) {
        state.SkipWithError("the scene drew nothing");
        return;
    }
    std::unique_ptr<gfx::Renderer> renderer;
    gfx::SoftwareRenderer* software = nullptr;
    if (path == Path::Sdl) {
        renderer = gfx::SdlRenderer::offscreen(w, h);
    } else {
        auto r = gfx::SoftwareRenderer::offscreen(
            w, h, path == Path::Whole ? gfx::SoftwareRenderer::Mode::Whole : gfx::SoftwareRenderer::Mode::Changes);
        software = r.get();
        renderer = std::move(r);
    }
    // Every picture is in the renderer's hands before the clock runs, as in a running game.
    for (const Frame& f : all) replay(*renderer, f);
    long long drawn = 0, frames = 0;
    const double cpuFrom = cpuSeconds();
    for (auto _ : state) {
        for (const Frame& f : all) {
            replay(*renderer, f);
            if (software)
                for (const gfx::PixelBox& b : software->changed()) drawn += b.area();
        }
        frames += (long long)all.size();
    }
    const double cpu = cpuSeconds() - cpuFrom;
    state.counters["frames"] = double(all.size());
    // The per cent of a core that drawing takes for each second of the scene.
    state.counters["core_percent"] = 100 * cpu / (double(state.iterations()) * played.ms / 1000);
    // The time of one frame (the library prints seconds with their prefix).
    state.counters["per_frame"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (software) state.counters["drawn_share"] = double(drawn) / double(frames) / (double(w) * h);
}

// Registered at start: every scene at both sizes on each path.
const bool registered = [] {
    for (const char* scene : {"home", "level", "reportcard"}) {
        for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
            for (auto [path, name] : {std::pair{Path::Changes, "changes"}, std::pair{Path::ChangesPaced, "changes-paced"},
                                      std::pair{Path::Whole, "whole"}, std::pair{Path::Sdl, "sdl"}}) {
                std::string title = std::string("drawScene/") + scene + "/" + std::to_string(w) + "x" +
                                    std::to_string(h) + "/" + name;
                benchmark::RegisterBenchmark(title.c_str(), [scene = std::string(scene), w = w, h = h,
                                                             path = path](benchmark::State& s) {
                    drawScene(s, scene, w, h, path);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
