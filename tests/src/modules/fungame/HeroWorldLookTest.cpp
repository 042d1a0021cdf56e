#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeroWorld.h"
#include "support/ScreenClasses.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Quad.h"
#include "engine/gfx/Matrix.h"
#include "engine/gfx/SdlRenderer.h"
#include "modules/fungame/BackgroundView.h"
#include "modules/fungame/HeroContact.h"
#include "modules/fungame/HillView.h"
#include "modules/fungame/ObjectView.h"
#include "support/OutputDirs.h"

namespace zumora::fungame::testing {
namespace {

class WorldLook : public HeroWorld {
protected:
    // Draws the level over the four screen shapes to snapshots/fungame/NAME-WxH.png.
    void snap(const std::string& what) {
        const std::filesystem::path dir = testsupport::snapshotsDir("fungame");
        std::filesystem::create_directories(dir);
        for (const testsupport::AspectClass& s : testsupport::ASPECT_CLASSES) {
            auto renderer = engine::gfx::SdlRenderer::offscreen(s.width, s.height);
            renderer->beginFrame(0x1798D2);
            auto stretch = engine::gfx::Matrix::scaling(s.width / 1024.0, s.height / 768.0);
            level->display()->draw(*renderer, stretch, 1);
            renderer->endFrame();
            std::string name = what + "-" + s.size() + ".png";
            EXPECT_TRUE(renderer->savePng(dir / name)) << name;
            // The top edge is ceiling rock, the bottom edge floor, both opaque.
            for (double y : {2.0, 764.0}) {
                std::uint32_t px = renderer->pixel(int(512 * s.width / 1024.0), int(y * s.height / 768.0));
                EXPECT_EQ(px >> 24, 0xFFu) << name << " at y " << y;
                EXPECT_NE(px & 0xFFFFFF, 0x1798D2u) << name << " at y " << y;
            }
        }
    }
};

// The world a run shows once the spawner has placed a few things and the hero has swum on:
// the backdrop, the ceiling and floor hills, a coin row or a power-up, enemies and fish, the
// hero; the 1024 x 768 stage stretched over each screen shape. The pictures go to
// snapshots/fungame for a look; the pixels checked are the ones the layout decides.
TEST_F(WorldLook, TheCorridorWithItsPickupsEnemiesAndHero) {
    engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(7));
    auto backdrop = std::make_shared<BackgroundView>(level);
    HillView hills(level);
    auto spawner = std::make_shared<ObjectView>(level);
    level->camera().setTarget(hero);
    level->camera().centerX = 0.146;
    level->camera().centerY = 0.6;
    level->camera().bounds = {0, 0, 1e16, 768};
    hero->enableGravity = true;
    // Swims in strokes, held to the walls as the level holds it; the limits met are kept.
    std::vector<engine::gfx::Point> ceilingMet, floorMet;
    auto swim = [&](int count) {
        for (int i = 0; i < count; ++i) {
            touch(500, 400, i % 40 < 14 ? "began" : "ended");
            steps(1);
            backdrop->update(hero->x());
            double ahead = hero->x() + hero->width;
            hills.update(ahead);
            ceilingMet.push_back({ahead, hills.upYLimit});
            floorMet.push_back({ahead, hills.downYLimit});
            hero->setY(std::clamp(hero->y(), hills.upYLimit, hills.downYLimit));
        }
    };
    swim(60 * 7);
    spawner->deactivate();
    swim(60);  // what was placed swims into view
    snap("world");

    // The same frame with the wall limits (met so far, then the outlines ahead) and every
    // contact box drawn over it: the check of the art against the walls and boxes.
    auto overlay = std::make_shared<engine::display::DisplayObjectContainer>();
    auto dot = [&](double x, double y, std::uint32_t colour) {
        auto q = std::make_shared<engine::display::Quad>(4, 4, colour);
        q->setX(x - 2);
        q->setY(y - 2);
        overlay->addChild(q);
    };
    auto line = [&](engine::gfx::Point a, engine::gfx::Point b, std::uint32_t colour) {
        for (double t = 0; t <= 1; t += 4 / std::max(4.0, std::hypot(b.x - a.x, b.y - a.y)))
            dot(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, colour);
    };
    auto box = [&](const engine::gfx::Rectangle& r, std::uint32_t colour) {
        line({r.x, r.y}, {r.right(), r.y}, colour);
        line({r.right(), r.y}, {r.right(), r.bottom()}, colour);
        line({r.right(), r.bottom()}, {r.x, r.bottom()}, colour);
        line({r.x, r.bottom()}, {r.x, r.y}, colour);
    };
    for (auto* walls : {&ceilingMet, &floorMet})
        for (const auto& p : *walls) dot(p.x, p.y, 0xFF3030);
    for (const auto* outline : {&hills.upperPoints(), &hills.lowerPoints()})
        for (std::size_t i = 1; i < outline->size(); ++i) line((*outline)[i - 1], (*outline)[i], 0xFFFF00);
    for (const auto& o : level->wallHash())
        if (o->view() && HeroContact::isTested(o->name())) {
            box(HeroContact::objectBox(o->name(), o->view()->bounds()), 0xFFFFFF);
            box(HeroContact::heroBox(hero->picture()->bounds(), o->name()), 0x30FF30);
        }
    level->world().addChild(overlay);
    snap("walls");
    spawner->remove();
}

}  // namespace
}  // namespace zumora::fungame::testing
