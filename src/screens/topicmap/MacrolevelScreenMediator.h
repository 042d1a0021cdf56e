#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "screens/shared/ScreenMediator.h"

namespace engine::display {
class Event;
}

namespace zumora {

class GradePicker;
class MacroLevelScreen_VC;

// The domain map: asks the progress model for the current grade's domains, shows them, opens
// the level list of the domain chosen, goes back to the home screen, and in the universal
// edition changes the player's grade through the grade picker and shows the new grade's map.
class MacrolevelScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "MacrolevelScreenMediator";
    static inline constexpr const char* LEVEL_LIST = "MicrolevelScreenMediator";
    static inline constexpr const char* HOME = "SplashScreenMediator";

    MacrolevelScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    std::shared_ptr<MacroLevelScreen_VC> mapView() const;
    const std::shared_ptr<GradePicker>& gradePicker() const { return picker; }

private:
    void build(const nlohmann::json& records);
    void onMacroLevel(engine::display::Event& event);
    void onBack(engine::display::Event& event);
    void onGradeLabel(engine::display::Event& event);
    void closePicker();

    std::shared_ptr<GradePicker> picker;
    // A grade change is under way: the new grade's progress is being loaded.
    bool changingGrade = false;
};

}  // namespace zumora
