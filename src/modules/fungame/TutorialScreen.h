#pragma once
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScopedContainer.h"
#include "modules/fungame/BlackOverlay.h"

namespace zumora::fungame {

// The one-time "TAP TO SWIM" overlay before a player's first run: a dimmed scene, a guide
// line by the hero and a tapping hand. A touch anywhere reports ON_NEXT (the level then
// takes the overlay away and lets the hero swim).
class TutorialScreen : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* ON_NEXT = "ON_NEXT";
    static inline constexpr const char* TEXT = "TAP TO SWIM";

    // The guide stands at the hero's height (design y).
    static std::shared_ptr<TutorialScreen> create(double heroY);

    std::shared_ptr<BlackOverlay> backdrop;
    std::shared_ptr<engine::display::Image> line;
    std::shared_ptr<engine::display::MovieClip> hand;
};

}  // namespace zumora::fungame
