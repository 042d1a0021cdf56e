#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "screens/shared/ScreenMediator.h"

namespace engine::display {
class Event;
}

namespace zumora {

class MicroLevelScreen_VC;

// The level list of the current domain (or of the host's list in "MICRO" mode): a tapped
// level, a recommended level, a replay from the report card and a host's level file all start
// here, and the game screen follows once the level's questions are built. A level that cannot
// be played brings the child back to a list or map that answers.
class MicrolevelScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "MicrolevelScreenMediator";
    static inline constexpr const char* GAME_SCREEN = "GameScreenMediator";
    static inline constexpr const char* DOMAIN_MAP = "MacrolevelScreenMediator";
    static inline constexpr const char* REPORT_CARD = "ReportScreenMediator";
    static inline constexpr double BUTTONS_DELAY_S = 0.6;
    static inline constexpr double BACK_DELAY_MS = 350;

    MicrolevelScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    std::shared_ptr<MicroLevelScreen_VC> listView() const;
    std::shared_ptr<engine::display::Button> backBtn, reportBtn;

private:
    void build(const nlohmann::json& records);
    void startLevel();
    void onLevelFailed();
    void onMicroLevel(engine::display::Event& event);
    void onBack();
    void onReport();

    // The level was started without the list (recommended, replay, host's level).
    bool directStart = false;
    bool leaving = false;
    bool backReady = false;
};

}  // namespace zumora
