#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "screens/moregames/MoreGamesPage.h"
#include "screens/shared/ScreenMediator.h"
#include "screens/home/SplashScreen_VC.h"
#include "view/components/StoreTroubleView.h"

namespace zumora {

// The home screen: the two player slots and the hub the other screens return to. A filled slot
// starts play for its player, an empty slot or an edit corner opens the player form, and the
// buttons open the report card, the settings panel, the side game and, behind the parents'
// gate, the parents' area, the feedback form and the more-games page.
class SplashScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "SplashScreenMediator";
    // Sent by the settings panel once it has slid over the home screen.
    static inline const std::string SHIFTED = std::string(NAME) + "Shifted";

    // The screens opened from here, by name.
    static inline constexpr const char* PLAYER_FORM = "PopUpMediator";
    static inline constexpr const char* REPORT_CARD = "ReportScreenMediator";
    static inline constexpr const char* PARENTS_AREA = "ParentScreenMediator";
    static inline constexpr const char* SETTINGS = "SettingScreenMediator";
    static inline constexpr const char* SIDE_GAME = "FunGame";

    // The events the parents' gate and the feedback form report their outcome with.
    static inline constexpr const char* ON_SUCCESS = "ON_SUCCESS";
    static inline constexpr const char* ON_CROSS = "ON_CROSS";
    static inline constexpr const char* ON_SUBMIT = "ON_SUBMIT";

    // What the gate guards.
    enum class GateFor { ParentsArea, Feedback, MoreGames };
    // The gate and the feedback form are made by the run's HomeOverlays.

    SplashScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    // Enables and disables the home controls: the buttons, the slots, their edit corners and the
    // pop bubble, and the handling of a filled slot's tap.
    void addListeners();
    void removeListeners();

    const std::shared_ptr<SplashScreen_VC>& view() const { return splashView; }
    // The open gate or feedback form, if any.
    const std::shared_ptr<engine::display::DisplayObject>& openOverlay() const { return overlay; }
    // The more-games page last opened, if any.
    const std::shared_ptr<MoreGamesPage>& moreGamesPage() const { return moreGames; }
    // The trouble shown when the player's progress file could not be read, if any.
    const std::shared_ptr<StoreTroubleView>& progressTrouble() const { return troubleView; }

private:
    void onPopPressed();
    void showProgressTrouble();
    void onEmptySlot(int slot);
    void onEditSlot(int slot);
    void openPlayerForm(int slot, bool edit);
    void onReport();
    void onSettings();
    void onParents();
    void onFeedback();
    void onMoreGames();
    void onSideGame();
    static void startSideGame();
    void openGate(GateFor target);
    void onGateOutcome(GateFor target, bool success);
    void closeOverlay();
    bool anyPlayerRecord() const;
    void listenTo(const std::shared_ptr<engine::display::DisplayObject>& object, const std::string& type,
                  void (SplashScreenMediator::*handler)());

    std::shared_ptr<SplashScreen_VC> splashView;
    std::shared_ptr<engine::display::DisplayObject> overlay;
    std::shared_ptr<MoreGamesPage> moreGames;
    std::shared_ptr<StoreTroubleView> troubleView;
    bool controlsOn = true;
};

}  // namespace zumora
