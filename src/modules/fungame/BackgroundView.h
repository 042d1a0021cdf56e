#pragma once
#include <array>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "modules/fungame/Shell.h"

namespace zumora::fungame {

// The backdrop under the hero: two copies of the picture "funBG" side by side, the one left
// behind leapfrogging ahead of the other. As a display object it is only the holder that the
// level keeps in its screen layer; the copies are objects of the level, drawn first.
class BackgroundView : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr const char* NAME = "sandBG";

    // Makes the two copies, at x 0 and one picture's width on, and adds them to the level.
    explicit BackgroundView(const std::shared_ptr<GameState>& level);

    // A copy the hero has passed by 1.2 of its width moves two widths ahead (one copy a step).
    void update(double heroX);
    // Marks both copies killed.
    void remove();

    const std::array<std::shared_ptr<GameObject>, 2>& copies() const { return sand; }

private:
    std::array<std::shared_ptr<GameObject>, 2> sand;
    double pictureWidth = 0;
};

}  // namespace zumora::fungame
