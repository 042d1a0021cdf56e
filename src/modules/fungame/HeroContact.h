#pragma once
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/gfx/Rectangle.h"
#include "modules/fungame/GameObject.h"

namespace zumora::fungame {

// When the hero touches a coin, a power-up or an enemy. Each side's box is the bounding box
// of its picture in the world (rotation included), shrunk on every side: the object's by
// fractions of its own width and height that depend on what it is, the hero's by 0.3 of its
// picture's width on all four sides (not against fish, which are tested with the hero's full
// box). A box shrunk to nothing touches nothing.
struct HeroContact {
    // The hero's inset, as a fraction of its picture's width, on every side.
    static inline constexpr double HERO_INSET = 0.3;

    // True for the names the hero is tested against: enemies and fish, coins, power-ups.
    static bool isTested(const std::string& name);
    // The object's box for its name.
    static engine::gfx::Rectangle objectBox(const std::string& name, const engine::gfx::Rectangle& bounds);
    // The hero's box against an object of this name.
    static engine::gfx::Rectangle heroBox(const engine::gfx::Rectangle& heroBounds, const std::string& name);
    // The hero's picture bounds against an object's: true when their boxes share an area (an
    // empty or inverted box never does).
    static bool touches(const engine::gfx::Rectangle& heroBounds, const std::string& name,
                        const engine::gfx::Rectangle& objectBounds);
    // The test the level runs, on the pictures' bounds in their parent's space.
    static bool touches(const engine::display::DisplayObject& heroPicture, const GameObject& object);
    // True when a hero picture of this size has an empty box: not taller than 2 x HERO_INSET
    // of its width, it would touch nothing but fish (the art is drawn about 0.85 as tall as
    // wide).
    static bool heroBoxEmpty(double width, double height);
};

}  // namespace zumora::fungame
