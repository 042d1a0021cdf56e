#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/Rectangle.h"

namespace engine::app {
class HeadlessRunner;
}
namespace engine::display {
class DisplayObject;
}

namespace testsupport {

// What one object adds to the picture on the screen: the frame drawn with it and again without
// it, compared pixel by pixel over its box and a rim around it; once as the frame stands, and
// once with all that is drawn after it (what stands above it) left out.
struct Shown {
    int changed = 0;              // screen pixels it changes as the frame stands
    int uncovered = 0;            // screen pixels it changes with nothing above it
    engine::gfx::Rectangle ink;   // the box of the latter, in screen pixels
    std::vector<long> inked;      // the latter's pixels as read, each y * screenWidth + x, in order
    int screenWidth = 0, screenHeight = 0;
};
Shown shownOf(engine::app::HeadlessRunner& runner, engine::display::DisplayObject& object);

// The object shows on the screen as a child would see it: it is drawn, at most `covered` of its
// drawing lies under what stands above it, and its drawing stays clear of the screen's edges,
// where it would be cut. `what` names it.
void expectShownWhole(engine::app::HeadlessRunner& runner, engine::display::DisplayObject& object,
                      const std::string& what, double covered = 0.1);

// Objects by the names a failure gives them.
using Named = std::vector<std::pair<std::string, std::shared_ptr<engine::display::DisplayObject>>>;

// expectShownWhole for each of the objects, in the frame as it stands; its name is its `what`.
void expectEachShownWhole(engine::app::HeadlessRunner& runner, const Named& objects, double covered = 0.1);

// No object's drawing reaches into another's: no pixel is drawn by two of them (each with
// nothing above it). Boxes are not enough: pictures carry clear margins, and round buttons
// stand close where their corners would meet. `where` names the picture.
void expectDrawnApart(engine::app::HeadlessRunner& runner, const Named& objects, const std::string& where);

// The pixels of a screen region (in screen pixels) in the frame as it stands, read as the looks
// above read them, and the share of two such readings of one region that differ.
std::vector<std::uint32_t> pixelsOf(engine::app::HeadlessRunner& runner, const engine::gfx::Rectangle& screenRegion);
double shareChanged(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after);

// The mean colour of a screen region (in screen pixels) in the frame as it stands, each channel
// 0 to 255.
struct Colour {
    double r = 0, g = 0, b = 0;
};
Colour meanColour(engine::app::HeadlessRunner& runner, const engine::gfx::Rectangle& screenRegion);

}  // namespace testsupport
