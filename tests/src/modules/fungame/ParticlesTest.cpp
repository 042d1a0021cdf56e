/*
 * Holds particle definitions and emitters to fixed expectations, first the parsing and then the
 * behaviour over time. A definition is read by name or straight from JSON into a config; an
 * emitter object built from one is added to a game state, whose fixed 1/60 s updates drive it.
 * Adding it does not start it: bubbles come only after a call to start or emitFor, so the tests
 * make that call before they count any.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "SideGameScene.h"
#include "engine/core/Trace.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Particles.h"
#include "modules/fungame/Shell.h"

using nlohmann::json;
using zumora::fungame::EmitterObject;
using zumora::fungame::ParticleConfig;
using zumora::fungame::ParticleEmitter;

namespace {

class SideGameParticles : public zumora::fungame::testing::SideGameScene {};

// The definitions shipped with the side game are read; a definition is held to sane numbers
// and its picture is only ever an entry name of the catalogue.
TEST_F(SideGameParticles, DefinitionsAreReadWithinLimits) {
    ParticleConfig trail = ParticleConfig::load("trail");
    EXPECT_EQ(trail.emissionRate, 30);
    EXPECT_EQ(trail.maxParticles, 40);
    ParticleConfig burst = ParticleConfig::load("burst");
    EXPECT_EQ(burst.emissionRate, 0);
    EXPECT_EQ(burst.maxParticles, 24);

    // What each definition should turn into; the last three fields are the expected particle cap,
    // picture name and lifespan.
    struct Case {
        json given;
        int max;
        std::string texture;
        double life;
    };
    // A field that is absent or of the wrong type gets its default, here 40 particles,
    // bubbleParticle0000 and 1.2; a number out of range moves to the nearest limit, so a lifespan
    // of -4 becomes 0.01 and a cap of -2 becomes 0.
    for (const Case& c : {Case{{{"maxParticles", 1e9}}, ParticleConfig::MAX_PARTICLES, "bubbleParticle0000", 1.2},
                          Case{{{"texture", "../../secret.png"}, {"lifespan", -4}}, 40, "bubbleParticle0000", 0.01},
                          Case{{{"texture", "/etc/passwd"}, {"lifespan", "long"}}, 40, "bubbleParticle0000", 1.2},
                          Case{{{"texture", "coin0000"}, {"maxParticles", -2}}, 0, "coin0000", 1.2}}) {
        auto config = ParticleConfig::fromJson(c.given);
        ASSERT_TRUE(config) << c.given.dump();
        EXPECT_EQ(config->maxParticles, c.max) << c.given.dump();
        EXPECT_EQ(config->texture, c.texture) << c.given.dump();
        EXPECT_DOUBLE_EQ(config->lifespan, c.life) << c.given.dump();
    }
    EXPECT_FALSE(ParticleConfig::fromJson(json::array()));
    // The capture has to exist before the load, since it is the load that reports the unknown
    // name.
    engine::core::TraceCapture trace;
    EXPECT_EQ(ParticleConfig::load("noSuchDefinition").maxParticles, ParticleConfig{}.maxParticles);
    EXPECT_TRUE(trace.contains("noSuchDefinition"));
}

// The trail: bubbles stay where they were let go while the source moves on (world space), live
// their lifespan, never exceed the pool; a burst emits only while asked for; stop with clear
// empties the emitter.
TEST_F(SideGameParticles, TrailStaysBehindAndBurstsLastWhileAskedFor) {
    auto state = std::make_shared<zumora::fungame::GameState>();
    auto trail = std::make_shared<EmitterObject>("heroBubbles", ParticleConfig::load("trail"));
    state->add(trail);
    trail->emitter()->start();
    trail->setPosition(100, 300);
    // 30 updates of 1/60 s are half a second, which at 30 bubbles a second gives 15, one either
    // way for rounding.
    for (int i = 0; i < 30; ++i) state->update(1.0 / 60);
    int halfSecond = trail->emitter()->numParticles();
    EXPECT_NEAR(halfSecond, 15, 1);
    trail->setPosition(5000, 300);
    EXPECT_EQ(trail->view()->x(), 0) << "the emitter's display stays put; only its source moves";
    EXPECT_LT(trail->emitter()->bounds().right(), 1000) << "bubbles already out stay behind";
    // Ten more seconds at 30 a second would let out 300 bubbles, far above the pool's 40.
    for (int i = 0; i < 600; ++i) state->update(1.0 / 60);
    EXPECT_LE(trail->emitter()->numParticles(), 40);
    EXPECT_GT(trail->emitter()->bounds().x, 4000) << "the old bubbles have lived their time";

    auto burst = std::make_shared<EmitterObject>("bubblesSprite", ParticleConfig::load("burst"));
    state->add(burst);
    state->update(1.0 / 60);
    EXPECT_EQ(burst->emitter()->numParticles(), 0) << "not started";
    // Each request replaces the time left and does not add to it. Six requests adding up would
    // keep the burst going for 0.6 s, yet it has to be off 8 updates after the last one, 0.133 s
    // against the 0.1 s asked for.
    for (int i = 0; i < 6; ++i) {
        burst->emitter()->emitFor(0.1);
        state->update(1.0 / 60);
    }
    EXPECT_GT(burst->emitter()->numParticles(), 0);
    for (int i = 0; i < 7; ++i) state->update(1.0 / 60);
    EXPECT_FALSE(burst->emitter()->emitting());
    burst->emitter()->stop(true);
    EXPECT_EQ(burst->emitter()->numParticles(), 0);
}

}  // namespace
