#pragma once
#include <memory>

#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"

namespace zumora::fungame {

// The current player's coins and, below them, the best score as it stood when the bar was
// made. Shown during a run and again in the end popup.
class CoinBar : public engine::display::ScopedContainer {
public:
    static std::shared_ptr<CoinBar> create();

    // Shows the coins as the store has them now; nothing once the bar is removed.
    void updateCoins();
    void remove();
    // True once removed or disposed (the level may take it away either way): either ends the
    // bar's scope.
    bool removed() { return scope().hasEnded(); }

    std::shared_ptr<engine::display::TextField> coinTxt;
    std::shared_ptr<engine::display::TextField> bestTxt;
};

}  // namespace zumora::fungame
