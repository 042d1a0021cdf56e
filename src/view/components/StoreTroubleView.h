#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "model/StoreCheck.h"
#include "view/components/BlackBG.h"

namespace zumora {

// Tells the grown-up that one of the game's stores cannot be opened: which one, why, where
// the file is and what to do, on the grown-ups' panel over a backdrop that takes every touch
// beneath it, with a Try again button. Nothing of the stores is shown or changed behind it.
// The owner listens for RETRY_PRESSED, looks again, and either shows the new trouble or takes the
// view off the stage.
class StoreTroubleView : public engine::display::ScopedContainer {
public:
    // Dispatched when Try again is released.
    static inline constexpr const char* RETRY_PRESSED = "storeTroubleTryAgain";
    static inline constexpr const char* TITLE = "Your saved games cannot be opened";
    static inline constexpr const char* TRY_AGAIN_LABEL = "Try again";

    static std::shared_ptr<StoreTroubleView> create(const StoreTrouble& trouble);
    // Shows another trouble (after a Try again that found one).
    void show(const StoreTrouble& trouble);

    // The lines as shown: what and why, where, what to do.
    std::string whatText() const { return what ? what->text() : ""; }
    std::string whereText() const { return where ? where->text() : ""; }
    std::string adviceText() const { return advice ? advice->text() : ""; }

    std::shared_ptr<BlackBG> backdrop;
    std::shared_ptr<engine::display::DisplayObjectContainer> panel;
    std::shared_ptr<engine::display::TextField> title, what, where, advice;
    std::shared_ptr<engine::display::Button> tryAgainBtn;

private:
    StoreTroubleView() = default;
    void build();
};

}  // namespace zumora
