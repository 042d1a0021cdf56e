#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "model/ReportData.h"
#include "screens/reportcard/ActivityTab.h"
#include "screens/reportcard/SummaryTab.h"
#include "screens/reportcard/TopicsTab.h"

namespace zumora {

class ProgressProxy;

// The report card of one player and grade: a header with the player's face, nickname and
// grade, the three page buttons, the back button and, with two players, the switch to the
// other child. The pages are made the first time they are shown and then kept.
class ReportCardView : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* BACK_PRESSED = "backPressed";
    static inline constexpr const char* CHANGE_PRESSED = "changePressed";
    static inline constexpr const char* GRADE_CHANGE = "gradeChange";
    enum Tab { SUMMARY = 1, TOPICS = 2, ACTIVITY = 3 };

    // The card of the current player for the grade in that player's record, read from the
    // stored plays, on the Summary page.
    static std::shared_ptr<ReportCardView> create(std::shared_ptr<ProgressProxy> proxy);

    void summaryClicked() { select(SUMMARY); }
    void topicsClicked() { select(TOPICS); }
    void activityClicked() { select(ACTIVITY); }
    // The header turns to the other player, who becomes the session's player, and the screen
    // is asked to show that player's card.
    void onChangeClicked();

    int curUser = 1;
    int grade = 0;
    int currentTab = SUMMARY;
    std::optional<nlohmann::json> playRecords;
    ReportData::Aggregate dataArray;

    std::shared_ptr<SummaryTab> summaryTab;
    std::shared_ptr<TopicsTab> topicsTab;
    std::shared_ptr<ActivityTab> activityTab;
    std::array<std::shared_ptr<engine::display::MovieClip>, 3> tabButtons;
    std::shared_ptr<engine::display::TextField> heading, nickname, gradeText;
    std::shared_ptr<engine::display::MovieClip> avatar;
    std::shared_ptr<engine::display::Image> gradeBadge;
    std::shared_ptr<engine::display::Quad> gradeArea;  // the universal edition only
    std::shared_ptr<engine::display::Button> backBtn, changeBtn;  // changeBtn with two players only
    std::shared_ptr<engine::display::DisplayObjectContainer> tabArea;

private:
    ReportCardView() = default;
    void build(std::shared_ptr<ProgressProxy> proxy);
    void addDashboard();
    void showHeader();
    void select(int tab);
    void showTab();
    // The shown page's screen trace line.
    void traceTab() const;

    std::shared_ptr<ProgressProxy> proxy;
};

}  // namespace zumora
