#pragma once
#include <memory>

#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"

namespace zumora::fungame {

// The boost button of a run, with the number of boosts the current player owns.
class BoostBar : public engine::display::ScopedContainer {
public:
    // The stored count, read when the button is made and after every change.
    long long boost = 0;

    static std::shared_ptr<BoostBar> create();

    // Adds offset to the stored count (one boost used by default; never below 0), shows it,
    // and hides the button once none is left. updateBoost(0) only reads the count again (after
    // a boost bought, or one already spent through Visit::useBoost). Nothing once removed.
    void updateBoost(long long offset = -1);
    // Shown and taking touches, or hidden and taking none.
    void activate();
    void deactivate();
    void remove();
    // True once removed or disposed (the level may take it away either way): either ends the
    // bar's scope.
    bool removed() { return scope().hasEnded(); }

    std::shared_ptr<engine::display::TextField> boostTxt;
};

}  // namespace zumora::fungame
