#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/OwnedCall.h"

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace engine::display

namespace zumora::FWHelper {

// The display chores and small effects the screens and mechanics share: detaching display
// objects, fitting, fades and scale pulses, the pop burst, the flying coin and the red flash.

using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
using ContainerPtr = std::shared_ptr<engine::display::DisplayObjectContainer>;
// A callback with its owner (a screen's scope): it does nothing once the screen is gone.
using Callback = engine::anim::OwnedCall<void()>;

// Takes the object out of the parent (its own when none is given) when it is a child
// there; it is not disposed.
void remove(const DisplayObjectPtr& object, const ContainerPtr& parent = nullptr);
// Takes every child out of a classic container (the classic root when none); not disposed.
void removeAll(ContainerPtr container = nullptr);
// Fits the object into width x height (height 0: width); with proportions kept both scales
// become the smaller one.
void resizeMe(const DisplayObjectPtr& object, double width, double height = 0, bool keepProportions = true);

// Alpha 0 to 1 over the duration, then the callback.
void fadeIn(const DisplayObjectPtr& object, double duration = 0.4, Callback callback = {});
// From the start scale to the end scale with back-out easing, then the callback.
void scaleUp(const DisplayObjectPtr& object, double endX = 1.1, double endY = 1.1, double duration = 0.3,
             double startX = 1, double startY = 1, Callback callback = {});
// Base to peak, held, back to base, each with back-out easing, then the callback.
void scaleUpDwn(const DisplayObjectPtr& object, double peakX = 1.2, double peakY = 1.2, double upTime = 0.3,
                double downTime = 0.3, double holdTime = 0, double baseX = 1, double baseY = 1,
                Callback callback = {});

// The pop burst: plays the pop, disposes the object and shows the burst at its place plus
// the offsets; 200 ms later the burst goes and the callback runs. A newer pop replaces the
// burst and the callback of an older one, so the latest callback runs exactly once, at its
// own timer. Without an object only the callback is kept. A callback whose owner has gone
// is dropped with it.
void addPopAnim(const DisplayObjectPtr& object, Callback callback = {}, double xoff = 0, double yoff = 0);
// A coin flying from the stage point to the target (the score counter when none) at 2100
// stage units per second (twice in "4X3HD"); on arrival the coin sound and the latest
// coin callback.
void addCoinAnimtion(double x, double y, std::optional<std::pair<double, double>> target = std::nullopt,
                     Callback callback = {});
// The red flash of a wrong answer: the red picture on top, off again after duration ms.
void addRedTint(double durationMs = 300);
// The red picture the flash shows (the feedback screen sets it; made from "redTint" when none).
inline DisplayObjectPtr redTint;

// Ends every effect still under way: the burst, the flying coins and the red flash go, and
// the pop and coin callbacks are dropped, so nothing of them runs later.
void cancelEffects();

}  // namespace zumora::FWHelper
