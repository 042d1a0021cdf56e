#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScopedContainer.h"
#include "screens/settings/ResetDialog.h"

namespace zumora {

// The settings panel: it slides up over the home screen ("Shifted" once there), switches the
// sound effects and the music for the rest of the run, resets player 1 or 2 after a
// confirmation ("RESET_PLAYER1" or "RESET_PLAYER2", curUser names the slot), updates the
// grade's content on desktops ("UpdatePressed") and goes back ("BackPressed"). Its controls
// answer only once it has arrived, while the home screen beneath has gone.
class SettingView : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* BACK_PRESSED = "BackPressed";
    static inline constexpr const char* SHIFTED = "Shifted";
    static inline constexpr const char* RESET_PLAYER1 = "RESET_PLAYER1";
    static inline constexpr const char* RESET_PLAYER2 = "RESET_PLAYER2";
    static inline constexpr const char* UPDATE_PRESSED = "UpdatePressed";
    static inline constexpr double SLIDE_SECONDS = 0.5;

    static std::shared_ptr<SettingView> create();

    // The toggles and buttons.
    void onSound();
    void onMusic();
    void onResetButton(int slot);
    void onUpdate();
    void onBack();

    // The slot whose reset button was tapped last; 0 until one is.
    int curUser = 0;
    bool arrived() const { return hasArrived; }

    std::shared_ptr<engine::display::MovieClip> soundBtn, musicBtn, resetBtn1, resetBtn2;
    std::shared_ptr<engine::display::DisplayObject> updateBtn;
    std::shared_ptr<engine::display::Button> backBtn;
    // The open confirmation, if any.
    std::shared_ptr<ResetDialog> dialog;

private:
    SettingView() = default;
    void build();
    std::shared_ptr<engine::display::MovieClip> control(const char* prefix, double y);
    // The press-shrink behaviour; the action runs only while the panel stands with no dialog.
    void onTap(const std::shared_ptr<engine::display::DisplayObject>& object, std::function<void()> action);
    void closeDialog();

    bool hasArrived = false;
    // The screen trace: what the panel offers ("settings sound on music on | ..."), and what it did.
    void traceOffers() const;
    static void say(const std::string& what);
};

}  // namespace zumora
