#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "model/ReportData.h"

namespace zumora {

class ProgressProxy;

// The report card's third page: the ten newest plays, newest first, under badges of their
// dates; each can be played again.
class ActivityTab : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* EMPTY_TEXT = "No activity yet";

    static std::shared_ptr<ActivityTab> create(const std::optional<nlohmann::json>& records,
                                               const ReportData::Aggregate& aggregate,
                                               std::shared_ptr<ProgressProxy> proxy);

    // Where a row and, when its date starts a new day, that day's badge stand (HD points).
    struct Placement {
        double rowY = 0;
        std::optional<double> badgeY;
    };
    // The places of the plays, newest first: a new date moves the rows below further down.
    static std::vector<Placement> placeRows(const std::vector<nlohmann::json>& plays);

    struct Row {
        std::string domain, level;
        std::shared_ptr<engine::display::DisplayObjectContainer> row;
        std::shared_ptr<engine::display::TextField> domainText, levelText, timeText, percentText;
        std::shared_ptr<engine::display::MovieClip> star;
        std::shared_ptr<engine::display::Button> playBtn;
    };
    struct Badge {
        std::shared_ptr<engine::display::DisplayObjectContainer> holder;
        std::shared_ptr<engine::display::TextField> day, month;
    };

    // Plays the row's level again, coming back to this page.
    void onPlay(const Row& row);

    std::vector<Row> rows;
    std::vector<Badge> badges;
    std::shared_ptr<engine::display::TextField> emptyText;  // only without plays
    std::shared_ptr<engine::display::ScrollContainer> list;

private:
    ActivityTab() = default;
    void build(const std::optional<nlohmann::json>& records, const ProgressProxy* proxy);
    void addRow(const nlohmann::json& record, double y, const ProgressProxy* proxy);
    void addBadge(const std::string& date, double y);

};

}  // namespace zumora
