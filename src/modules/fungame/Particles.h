#pragma once
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RandomSource.h"
#include "engine/display/DisplayObject.h"
#include "engine/gfx/Texture.h"
#include "modules/fungame/GameObject.h"

namespace zumora::fungame {

// A particle definition of the side game (its "trail.json" and "burst.json"): times in
// seconds, distances in design units, angles in degrees (0 = right, 90 = down). An emission
// rate of 0 keeps the pool full while emitting (maxParticles over one lifespan).
struct ParticleConfig {
    static constexpr int MAX_PARTICLES = 500;

    std::string texture = "bubbleParticle0000";
    std::string atlas = "level1_sp";
    int maxParticles = 40;
    double emissionRate = 30;
    double lifespan = 1.2, lifespanVariance = 0.3;
    double angle = 180, angleVariance = 25;
    double speed = 60, speedVariance = 20;
    double gravityY = -40;
    double startScale = 0.6, startScaleVariance = 0.3, endScale = 1.2;
    double startAlpha = 0.9, endAlpha = 0;
    double sourceVarianceX = 4, sourceVarianceY = 10;

    // Reads a definition; a field missing or not a number keeps its default, numbers are held
    // to sane ranges (at most MAX_PARTICLES particles, lives of 0.01 to 10 s) and the picture
    // is only ever an atlas entry's name, never a path. Nothing when the text is no object.
    static std::optional<ParticleConfig> fromJson(const nlohmann::json& value);
    // The definition file of that name in the side game's asset folder ("trail"); the built-in
    // defaults (logged) when it is missing or broken.
    static ParticleConfig load(const std::string& name);
};

// A bubble emitter drawn in its parent's space: the particles stay where they were let go
// while the source moves, so a trail stays behind the moving hero. It moves on only when
// advanced (by its object's update, so a held level holds its bubbles).
class ParticleEmitter : public engine::display::DisplayObject {
public:
    static constexpr double FOREVER = std::numeric_limits<double>::infinity();

    explicit ParticleEmitter(ParticleConfig config, std::uint64_t seed = 1);

    // Emits for that many seconds (for ever by default).
    void start(double duration = FOREVER);
    // Stops emitting; with clear, the particles in flight go too.
    void stop(bool clear = false);
    // A burst: emits for at least that many more seconds (called every frame while it lasts).
    void emitFor(double seconds) { start(std::max(seconds, remaining)); }
    bool emitting() const { return remaining > 0; }
    int numParticles() const { return int(live.size()); }

    // Where new particles are let go, in the parent's space.
    double emitterX = 0;
    double emitterY = 0;

    void advanceTime(double seconds);
    void draw(engine::gfx::Renderer& renderer, const engine::gfx::Matrix& toTarget, double parentAlpha) override;

protected:
    engine::gfx::Rectangle localRect() const override;
    void disposeContent() override;

private:
    struct Particle {
        double x, y, vx, vy, age, life, scale0, scale1;
    };
    void emitOne();
    double vary(double base, double variance);

    ParticleConfig cfg;
    std::shared_ptr<engine::gfx::Texture> picture;
    engine::core::SeededRandom random;
    std::vector<Particle> live;
    double remaining = 0;
    double owed = 0;  // particles due but not yet let go
};

// The level object carrying an emitter ("heroBubbles", "bubblesSprite"): its position is the
// emitter's source, and its update moves the bubbles on.
class EmitterObject : public GameObject {
public:
    EmitterObject(std::string name, ParticleConfig config);
    const std::shared_ptr<ParticleEmitter>& emitter() const { return bubbles; }
    void update(double dt) override;

protected:
    void placeView() override;

private:
    std::shared_ptr<ParticleEmitter> bubbles;
};

}  // namespace zumora::fungame
