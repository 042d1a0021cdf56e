/*
 * Loads bubble definitions and runs emitters built from them. Numbers read from a file are bounded
 * first, which keeps lifespans above zero for the divisions done later. An EmitterObject copies
 * its position to the emitter's source and passes its update time on; advanceTime then ages and
 * moves the live particles, drops expired ones and lets new ones go. Drawing derives size and
 * opacity from a particle's age and changes no state.
 */
#include "modules/fungame/Particles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "engine/core/Trace.h"
#include "engine/gfx/Renderer.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Display.h"

namespace zumora::fungame {

namespace {

// A name that can only be an entry of the catalogue: no separators, no "..", nothing absolute.
bool plainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    ParticleConfig c;
    // Out-of-range values are clamped, not rejected: a lifespan of 0 becomes 0.01. Non-finite
    // values leave the default, as a missing key does.
    auto number = [&](const char* key, double& field, double lo, double hi) {
        if (!value.contains(key) || !value[key].is_number()) return;
        double v = value[key].get<double>();
        if (std::isfinite(v)) field = std::clamp(v, lo, hi);
    };
    auto text = [&](const char* key, std::string& field) {
        if (value.contains(key) && value[key].is_string() && plainName(value[key].get<std::string>()))
            field = value[key].get<std::string>();
    };
    text("texture", c.texture);
    text("atlas", c.atlas);
    // Goes through a double because number() writes doubles; the clamp comes before the cast, so
    // 10000 becomes 500 and 12.9 becomes 12.
    double max = c.maxParticles;
    number("maxParticles", max, 0, MAX_PARTICLES);
    c.maxParticles = int(max);
    number("emissionRate", c.emissionRate, 0, 10 * MAX_PARTICLES);
    number("lifespan", c.lifespan, 0.01, 10);
    number("lifespanVariance", c.lifespanVariance, 0, 10);
    number("angle", c.angle, -360, 360);
    number("angleVariance", c.angleVariance, 0, 360);
    number("speed", c.speed, -5000, 5000);
    number("speedVariance", c.speedVariance, 0, 5000);
    number("gravityY", c.gravityY, -5000, 5000);
    number("startScale", c.startScale, 0, 20);
    number("startScaleVariance", c.startScaleVariance, 0, 20);
    number("endScale", c.endScale, 0, 20);
    number("startAlpha", c.startAlpha, 0, 1);
    number("endAlpha", c.endAlpha, 0, 1);
    number("sourceVarianceX", c.sourceVarianceX, 0, 1024);
    number("sourceVarianceY", c.sourceVarianceY, 0, 1024);
    return c;
}

ParticleConfig ParticleConfig::load(const std::string& name) {
    std::filesystem::path file = std::filesystem::path(Constants::ROOT_PATH) / Assets::FOLDER / (name + ".json");
    std::ifstream in(file);
    // With exceptions off, broken text yields a discarded value; like the null used for an
    // unopened file it is no object, so both reach the fallback below.
    auto parsed = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (auto config = fromJson(parsed)) return *config;
    engine::core::Trace::once("fungame-particles:" + name, "fungame",
                              "the particle definition " + name + " is missing or broken; built-in bubbles used");
    return ParticleConfig{};
}

// cfg is declared before picture and so is filled first; the texture lookup must read cfg, since
// config has been moved from.
ParticleEmitter::ParticleEmitter(ParticleConfig config, std::uint64_t seed)
    : cfg(std::move(config)), picture(starHelper::texture(cfg.texture, cfg.atlas)), random(seed) {
    setTouchable(false);
}

void ParticleEmitter::start(double duration) { remaining = duration > 0 ? duration : 0; }

void ParticleEmitter::stop(bool clear) {
    remaining = 0;
    owed = 0;
    if (clear) live.clear();
}

double ParticleEmitter::vary(double base, double variance) { return base + variance * (random.next() * 2 - 1); }

void ParticleEmitter::emitOne() {
    // A full pool skips the particle, yet advanceTime still counts it as paid, so no backlog
    // bursts out once room appears.
    if (int(live.size()) >= cfg.maxParticles) return;
    double angle = vary(cfg.angle, cfg.angleVariance) * std::numbers::pi / 180;
    double speed = vary(cfg.speed, cfg.speedVariance);
    double s0 = std::max(0.0, vary(cfg.startScale, cfg.startScaleVariance));
    live.push_back({vary(emitterX, cfg.sourceVarianceX), vary(emitterY, cfg.sourceVarianceY), std::cos(angle) * speed,
                    std::sin(angle) * speed, 0, std::max(0.01, vary(cfg.lifespan, cfg.lifespanVariance)), s0,
                    cfg.endScale});
}

void ParticleEmitter::advanceTime(double seconds) {
    if (!(seconds > 0) || isDisposed()) return;
    // Existing particles move before new ones are added, so a new one is first drawn at its source
    // with age 0.
    for (auto& p : live) {
        p.age += seconds;
        p.vy += cfg.gravityY * seconds;
        p.x += p.vx * seconds;
        p.y += p.vy * seconds;
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.life; });
    if (remaining <= 0) return;
    double emitting = std::min(seconds, remaining);
    remaining -= emitting;
    // A rate of 0 refills the pool once per lifespan: 40 particles over 1.2 s make about 33 a
    // second.
    double rate = cfg.emissionRate > 0 ? cfg.emissionRate : cfg.maxParticles / cfg.lifespan;
    // Fractions carry over between steps: 30 a second over a step of 1/60 s owes 0.5, so one goes
    // every second step.
    owed += rate * emitting;
    while (owed >= 1) {
        emitOne();
        owed -= 1;
    }
}

void ParticleEmitter::draw(engine::gfx::Renderer& renderer, const engine::gfx::Matrix& toTarget, double parentAlpha) {
    if (!picture || picture->empty()) return;
    double w = picture->width(), h = picture->height();
    for (const auto& p : live) {
        double t = std::clamp(p.age / p.life, 0.0, 1.0);
        double scale = p.scale0 + (p.scale1 - p.scale0) * t;
        double alpha = cfg.startAlpha + (cfg.endAlpha - cfg.startAlpha) * t;
        // Scaling comes before translation so the particle grows about its own centre, the quad
        // being centred on the origin.
        auto m = engine::gfx::Matrix::scaling(scale, scale).then(engine::gfx::Matrix::translation(p.x, p.y)).then(toTarget);
        renderer.drawQuad(picture.get(), {-w / 2, -h / 2, w, h}, m, 0xFFFFFF, parentAlpha * alpha);
    }
}

engine::gfx::Rectangle ParticleEmitter::localRect() const {
    if (live.empty()) return {};
    double l = live[0].x, t = live[0].y, r = l, b = t;
    for (const auto& p : live) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

void ParticleEmitter::disposeContent() {
    live.clear();
    remaining = 0;
}

EmitterObject::EmitterObject(std::string name, ParticleConfig config)
    : GameObject(std::move(name)), bubbles(std::make_shared<ParticleEmitter>(std::move(config))) {
    setView(bubbles);
    setTouchable(false);
    updateCallEnabled = true;
}

void EmitterObject::update(double dt) {
    GameObject::update(dt);
    bubbles->advanceTime(dt);
}

// Moves only the source: the view stays put, so particles already released keep their places.
void EmitterObject::placeView() {
    if (!bubbles) return;
    bubbles->emitterX = x();
    bubbles->emitterY = y();
}

}  // namespace zumora::fungame
