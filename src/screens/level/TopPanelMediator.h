#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/mvc/Mediator.h"

namespace zumora {

class TimeBarView;

// The question's time bar on the game screen: makes the bar when registered and applies the
// question loop's time-bar notifications to it.
class TopPanelMediator : public engine::mvc::Mediator {
public:
    static inline constexpr const char* NAME = "TopPanelMediator";

    TopPanelMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    // Makes the bar, puts it on the GPU stage at design (23.1, 19.95).
    void onRegister() override;
    // Takes the bar off the stage; its timers and tweens end with it.
    void onRemove() override;

    const std::shared_ptr<TimeBarView>& timeBar() const { return view; }

private:
    void place();
    std::shared_ptr<TimeBarView> view;
};

}  // namespace zumora
