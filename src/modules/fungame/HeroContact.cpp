/*
 * Decides contact between the hero and a named object by shrinking both bounding boxes and testing
 * the results for overlap. The object's name picks the insets, and also whether the hero's box
 * shrinks at all. The overload taking pictures only fetches bounds and passes them to the one
 * working on rectangles.
 */
#include "modules/fungame/HeroContact.h"

#include <array>

namespace zumora::fungame {

namespace {

struct Insets {
    double sides = 0;      // of the object's width, left and right
    double topBottom = 0;  // of its height, top and bottom
    bool heroInset = true;
};

Insets insetsFor(const std::string& name) {
    // Fish match by any part of the name and go first; the rows below need the exact name.
    if (name.find("enemyfish") != std::string::npos) return {0.15, 0.15, false};
    struct Row {
        const char* name;
        Insets insets;
    };
    static const std::array<Row, 12> rows = {{
        {"coin", {0.25, 0.2}},
        {"shield", {0.25, 0.2}},
        {"magnet", {0.25, 0.2}},
        {"enemy30000", {0.25, 0.2}},
        {"enemy40000", {0.4, 0.3}},
        {"enemy70000", {0.4, 0.3}},
        {"enemy90000", {0.4, 0.3}},
        {"enemy10000", {0.4, 0.4}},
        {"enemy20000", {0.4, 0.4}},
        {"enemy50000", {0.4, 0.4}},
        {"enemy80000", {0.4, 0.4}},
        {"enemy100000", {0.4, 0.4}},
    }};
    for (const auto& row : rows)
        if (name == row.name) return row.insets;
    // An unlisted name keeps its full box, yet the hero's box still shrinks against it.
    return {};
}

engine::gfx::Rectangle shrink(const engine::gfx::Rectangle& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

}  // namespace

bool HeroContact::isTested(const std::string& name) {
    for (const char* part : {"enemy", "coin", "shield", "magnet"})
        if (name.find(part) != std::string::npos) return true;
    return false;
}

engine::gfx::Rectangle HeroContact::objectBox(const std::string& name, const engine::gfx::Rectangle& bounds) {
    Insets in = insetsFor(name);
    // A coin 100 wide and 50 high loses 25 at each side and 10 at top and bottom, leaving 50 by
    // 30.
    return shrink(bounds, in.sides * bounds.width, in.topBottom * bounds.height);
}

engine::gfx::Rectangle HeroContact::heroBox(const engine::gfx::Rectangle& heroBounds, const std::string& name) {
    if (!insetsFor(name).heroInset) return heroBounds;
    // The width sets the vertical inset too: a hero of 200 by 170 loses 60 on every side and keeps
    // 80 by 50.
    double inset = HERO_INSET * heroBounds.width;
    return shrink(heroBounds, inset, inset);
}

bool HeroContact::touches(const engine::gfx::Rectangle& heroBounds, const std::string& name,
                          const engine::gfx::Rectangle& objectBounds) {
    return Contact::touches(heroBox(heroBounds, name), objectBox(name, objectBounds));
}

bool HeroContact::touches(const engine::display::DisplayObject& heroPicture, const GameObject& object) {
    return object.view() && touches(heroPicture.bounds(), object.name(), object.view()->bounds());
}

bool HeroContact::heroBoxEmpty(double width, double height) {
    return !(width > 0 && height - 2 * HERO_INSET * width > 0);
}

}  // namespace zumora::fungame
