#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "screens/shared/MapDrawing.h"

namespace zumora {

// A domain's vessel: its picture, the fill and wave of its mastery, the glass, its name and
// its percentage.
class OrangeMacroIcon : public engine::display::DisplayObjectContainer {
public:
    std::shared_ptr<engine::display::Image> background, fill, glass;
    std::shared_ptr<engine::display::MovieClip> wave;
    std::shared_ptr<engine::display::TextField> domainTxt, percentTxt;
};

// One icon of the domain map: the recommended level in slot 0, a domain elsewhere.
class MacroIconView : public engine::display::DisplayObjectContainer {
public:
    explicit MacroIconView(const nlohmann::json& record);
    std::string macroname, macrodisp;
    bool recommended = false;
    std::shared_ptr<OrangeMacroIcon> macroBtn;
};

// The domain map's picture: the grid of domain icons on pages of six (the first slot is the
// recommended level), the header, the back and report buttons and the title. It handles the
// recommended icon, the report button and the paging itself, and reports a chosen domain, the
// back button and the grade label to its screen.
class MacroLevelScreen_VC : public engine::display::ScopedContainer {
public:
    static inline constexpr std::string_view MACRO_LEVEL_PRESSED = "macroLevelPressed";
    static inline constexpr std::string_view BACK_PRESSED = "backPressed";
    static inline constexpr std::string_view GRADE_CHANGE = "OnGradeChange";
    static inline constexpr const char* RECOMMENDED = "Recommended Level";
    // The icon last tapped.
    static inline std::shared_ptr<MacroIconView> macroLevelPressed;

    static std::shared_ptr<MacroLevelScreen_VC> create(const nlohmann::json& records);
    // Takes the screen's pieces off and ends its swipes.
    void remove();

    // Everything but the background, which the screen fades in.
    std::shared_ptr<engine::display::DisplayObjectContainer> content, iconLayer;
    std::vector<std::shared_ptr<MacroIconView>> icons;
    std::shared_ptr<engine::display::Button> backBtn, reportBtn;
    std::shared_ptr<engine::display::DisplayObjectContainer> gradeLabel;
    std::unique_ptr<MapPager> pager;
    bool leaving() const { return left; }

private:
    MacroLevelScreen_VC() = default;
    void build(const nlohmann::json& records);
    void onIcon(const std::shared_ptr<MacroIconView>& icon);
    void tracePage() const;
    void onBack();
    void onReport();
    bool leave();
    void iconsLeave();

    bool left = false;
    bool backReady = false;
};

}  // namespace zumora
