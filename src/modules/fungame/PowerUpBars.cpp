/*
 * Shows a bar for each running power and takes it away when its time is up. addBar builds a slot's
 * pictures only when the slot is empty, then runDown refills the bar and starts the tween that
 * shrinks it. The tween's end empties the slot, so bar() finds nothing there and the next addBar
 * builds anew.
 */
#include "modules/fungame/PowerUpBars.h"

#include "engine/anim/Juggler.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using engine::display::DisplayObjectContainer;

namespace {
const char* const POWERS[2] = {"magnet", "shield"};
}

const SpecialPowerView::Bar* SpecialPowerView::bar(const std::string& power) const {
    for (int p : {MAGNET, SHIELD})
        if (power == POWERS[p] && bars[p].group) return &bars[p];
    return nullptr;
}

void SpecialPowerView::addBar(int power, double seconds) {
    Bar& b = bars[power];
    if (!b.group) {
        const Bar& other = bars[1 - power];
        // Only a bar standing at UPPER_Y blocks the upper place. If the magnet at 30 ends while
        // the shield is at 90, the shield stays there and the next magnet takes 30 again.
        bool upperTaken = other.group && other.group->y() == UPPER_Y;
        b.group = std::make_shared<DisplayObjectContainer>();
        b.group->setX(BAR_X);
        b.group->setY(upperTaken ? LOWER_Y : UPPER_Y);
        auto track = hudart::picture(*b.group, "barBG", 0, 0);
        track->setPivotX(0);  // the track hangs from the group's corner
        track->setPivotY(0);
        b.fill = hudart::picture(*b.group, std::string(POWERS[power]) + "Bar", 50, 20);
        // Scaling works about the pivot, so with x at 0 the left edge stays put.
        b.fill->setPivotX(0);
        auto icon = hudart::picture(*b.group, POWERS[power], 29, 25);
        icon->setScale(0.5);
        icon->setTouchable(false);
        b.group->setTouchable(false);
        b.seconds = seconds;
        addChild(b.group);
    }
    runDown(power);
}

void SpecialPowerView::runDown(int power) {
    Bar& b = bars[power];
    b.fill->setScaleX(1);
    // The power bars are held with the level (on its clock) and go with this view.
    Visit::clock()
        .tween(b.fill, b.seconds, engine::anim::Easing::linear)
        ->animate(engine::anim::Property::SCALE_X, 0)
        .onComplete([this, power] {
            Bar& done = bars[power];
            if (done.group) done.group->removeFromParent(true);
            done = Bar{};
        })
        .tieTo(scope());
}

}  // namespace zumora::fungame
