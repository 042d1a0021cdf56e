#pragma once
#include <memory>

#include "engine/anim/OwnedCall.h"
#include "engine/display/Quad.h"
#include "engine/display/ScopedContainer.h"

namespace zumora::fungame {

// The dark backdrop of the popups and the tutorial: one black rectangle that takes every
// touch falling on it, so nothing beneath it can be touched.
class BlackOverlay : public engine::display::ScopedContainer {
public:
    static inline constexpr double FADE_SECONDS = 0.5;

    // Shown at once at opacity alpha, or, with twn, fading in from transparent to alpha.
    static std::shared_ptr<BlackOverlay> create(double width = 100, double height = 100, double alpha = 1,
                                                bool twn = false);

    // Fades to transparent, then calls back; nothing is called once the overlay is disposed.
    void reverseTwn(engine::anim::OwnedCall<void()> callback = {});

    std::shared_ptr<engine::display::Quad> shade;
};

}  // namespace zumora::fungame
