#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "model/ReportData.h"

namespace zumora {

class ProgressProxy;

// The report card's first page: a sideways chart with two bars per played level (right
// answers and the level's score), weakest level first, and four totals beneath.
class SummaryTab : public engine::display::ScopedContainer {
public:
    static inline constexpr double GROW_SECONDS = 0.6;
    static inline constexpr const char* EMPTY_TEXT = "This child has not played anything yet";

    static std::shared_ptr<SummaryTab> create(const std::optional<nlohmann::json>& records,
                                              const ReportData::Aggregate& aggregate,
                                              const std::shared_ptr<ProgressProxy>& proxy);

    // Grows every bar again from nothing, its text showing when it has grown.
    void TweenBar();

    // One column of the chart.
    struct Column {
        ReportData::Column figures;
        std::shared_ptr<engine::display::Image> correctBar, scoreBar;
        std::shared_ptr<engine::display::TextField> correctText, scoreText, levelText, domainText;
    };
    std::vector<Column> columns;
    std::shared_ptr<engine::display::ScrollContainer> chart;
    std::shared_ptr<engine::display::TextField> emptyText;  // only without a column
    // The chart's axes: the bars stand on the horizontal one.
    std::shared_ptr<engine::display::Image> vertiLine, horiLine;
    ReportData::Totals totals;
    std::array<std::shared_ptr<engine::display::TextField>, 4> totalLabels, totalValues;

private:
    SummaryTab() = default;
    void build(const std::optional<nlohmann::json>& records, const ReportData::Aggregate& aggregate,
               const ProgressProxy* proxy);
    void addColumn(const ReportData::Column& figures, int i);
    void standAxesOnTheBase();
    void addTotals();
    void shiftForAspect();
    void grow(Column& column);

    std::shared_ptr<engine::display::Image> panel, mapText;
    std::shared_ptr<engine::display::DisplayObjectContainer> totalsRow;
};

}  // namespace zumora
