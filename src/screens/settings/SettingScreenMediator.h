#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/ProgressDocument.h"
#include "screens/shared/ScreenMediator.h"
#include "screens/settings/SettingView.h"

namespace zumora {

class ProgressProxy;

// The settings panel over the home screen: once it has slid in it tells the home screen
// (SplashScreenMediator::SHIFTED), which then goes. It resets a player after the confirmation:
// the record and report-card entries go, the slot empties, and the slot's progress files of the
// grade of that player start again unplayed; the other slot and the grade's shared copy stay as
// they were. On desktops it updates the grade's content under the loading overlay and stores the
// patched grade copy, unless the panel has gone by the time the update answers. Back slides it
// away over a new home screen.
class SettingScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "SettingScreenMediator";

    SettingScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    std::shared_ptr<SettingView> settingView() const { return view<SettingView>(); }
    // True while the content update is out (its loading overlay stands).
    bool isUpdating() const { return updating; }

private:
    void onBackPressed();
    void backHome();
    void onReset();
    void onUpdate();
    void onUpdated(ProgressDocument& patched);
    void endUpdate();

    // The slot whose reset waits for the new progress model's "progress_proxy_loaded"; 0 when
    // none does, so no other such notification resets anything.
    int resetPending = 0;
    bool updating = false;
};

}  // namespace zumora
