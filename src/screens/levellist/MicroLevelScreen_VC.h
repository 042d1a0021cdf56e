#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "screens/shared/MapDrawing.h"

namespace zumora {

// One level of the list: its picture with the name and score bar, or the lock.
class MicroIconView : public engine::display::DisplayObjectContainer {
public:
    explicit MicroIconView(const nlohmann::json& record);
    std::string microname;
    bool unlocked = false;
    std::shared_ptr<engine::display::DisplayObjectContainer> microBtn;
    std::shared_ptr<engine::display::TextField> domainTxt;
    // The score bar's fill (null when locked).
    std::shared_ptr<engine::display::Image> fill;
};

// The level list's picture: the levels of one domain two by two on pages of four, with the
// header and the title. An unlocked level reports its tap; the screen owns the buttons.
class MicroLevelScreen_VC : public engine::display::ScopedContainer {
public:
    static inline constexpr std::string_view MICROLEVEL_PRESSED = "microlevelPressed";
    static std::shared_ptr<MicroLevelScreen_VC> create(const nlohmann::json& records);

    // Icons leave (top row up, bottom row down) and no tap answers any more.
    void iconsLeave();
    // Stops taps and swipes.
    void lock();
    void remove();

    std::shared_ptr<engine::display::DisplayObjectContainer> iconLayer;
    std::vector<std::shared_ptr<MicroIconView>> icons;
    std::shared_ptr<MicroIconView> microLevelPressed;
    std::unique_ptr<MapPager> pager;
    bool locked() const { return isLocked; }

private:
    MicroLevelScreen_VC() = default;
    void build(const nlohmann::json& records);
    bool isLocked = false;
};

}  // namespace zumora
