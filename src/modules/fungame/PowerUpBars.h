#pragma once
#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/Image.h"

namespace zumora::fungame {

// The shrinking timer bars of the shield and the magnet while they work: at most one of each,
// the first at (240, 30), a second one below it at (240, 90).
class SpecialPowerView : public engine::display::ScopedContainer {
public:
    static inline constexpr double BAR_X = 240;
    static inline constexpr double UPPER_Y = 30;
    static inline constexpr double LOWER_Y = 90;

    static std::shared_ptr<SpecialPowerView> create() { return std::make_shared<SpecialPowerView>(); }

    // Shows the power's bar running down over fadeOutTime seconds, or, when it is shown
    // already, fills it again for the time it was first given, where it stands.
    void addMagnetBar(double fadeOutTime = 4) { addBar(MAGNET, fadeOutTime); }
    void addShieldBar(double fadeOutTime = 4) { addBar(SHIELD, fadeOutTime); }

    // One bar: the track, the fill that shrinks from the left and the power's icon.
    struct Bar {
        std::shared_ptr<engine::display::DisplayObjectContainer> group;
        std::shared_ptr<engine::display::Image> fill;
        double seconds = 0;
    };
    // The bar of the power ("magnet" or "shield"), while it is shown.
    const Bar* bar(const std::string& power) const;

private:
    static inline constexpr int MAGNET = 0;
    static inline constexpr int SHIELD = 1;
    void addBar(int power, double seconds);
    void runDown(int power);
    Bar bars[2];
};

}  // namespace zumora::fungame
