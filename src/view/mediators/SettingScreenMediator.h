#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/OwnedCall.h"
#include "model/ProgressDocument.h"
#include "view/mediators/ScreenMediator.h"
#include "view/mediators/SettingView.h"

namespace zumora {

class ProgressProxy;

// The settings panel over the home screen: once it has slid in it tells the home screen
// (SplashScreenMediator::SHIFTED), which then goes. It resets a player after the confirmation:
// the record and report-card entries go, the slot empties, and the slot's progress files are put
// back to the installed templates for the grade of that player; the other slot stays as it
// was. On desktops it updates the grade's content. Back slides it away over a new home screen.
class SettingScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "SettingScreenMediator";

    // What the content update does with the grade copy: it patches the document in place and
    // then calls back (at once, leaving it as it was, when offline or when the service fails).
    // The content update installs itself here; without it the callback comes at once.
    using UpdateDone = engine::anim::OwnedCall<void()>;
    static inline std::function<void(ProgressDocument& document, UpdateDone done)> updateData;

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
    void endUpdate();

    // The slot whose reset waits for the new progress model's "progress_proxy_loaded"; 0 when
    // none does, so no other such notification resets anything.
    int resetPending = 0;
    bool updating = false;
};

}  // namespace zumora
