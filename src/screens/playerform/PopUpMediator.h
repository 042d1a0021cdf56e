#pragma once
#include <memory>
#include <string>
#include <vector>

#include "screens/playerform/PopUp.h"
#include "screens/shared/ScreenMediator.h"

namespace zumora {

// The player form's screen, opened by the home screen for the slot in
// AppConstants::curPopUpUser. A saved new player goes straight into play at the domain map; a
// saved edit and the back button return home.
class PopUpMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "PopUpMediator";
    static inline constexpr const char* HOME = "SplashScreenMediator";

    PopUpMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    const std::shared_ptr<PopUp>& view() const { return popUp; }

private:
    void updatePressed();
    void cancelPressed();

    std::shared_ptr<PopUp> popUp;
    int slot = 1;
    bool editing = false;
};

}  // namespace zumora
