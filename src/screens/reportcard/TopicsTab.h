#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/ScrollContainer.h"
#include "model/ReportData.h"

namespace zumora {

class ProgressProxy;

// The report card's second page: one row per domain with its right answers and its mastery;
// a tap unfolds the domain into its levels, each of which can be played again.
class TopicsTab : public engine::display::ScopedContainer {
public:
    static inline constexpr double SLIDE_SECONDS = 0.2;

    static std::shared_ptr<TopicsTab> create(const std::optional<nlohmann::json>& records,
                                             const ReportData::Aggregate& aggregate,
                                             std::shared_ptr<ProgressProxy> proxy);

    struct DomainRow {
        std::string name;
        std::shared_ptr<engine::display::DisplayObjectContainer> row, button;
        std::shared_ptr<engine::display::Image> correctBar, scoreBar;
        ReportData::DomainBars figures;
    };
    struct LevelRow {
        // Kept apart: a name may hold a ":" of its own.
        std::string domain, level;
        std::shared_ptr<engine::display::DisplayObjectContainer> button;
        std::shared_ptr<engine::display::Image> correctBar, scoreBar;
    };

    // Unfolds domain k (folding any other), or folds it when it is the unfolded one.
    void onTopicClicked(int k);
    // Plays the level again, coming back to this page with its domain unfolded.
    void onPlay(const LevelRow& row);

    std::vector<DomainRow> domains;
    int unfolded = -1;
    std::vector<LevelRow> levels;  // of the unfolded domain
    std::shared_ptr<engine::display::DisplayObjectContainer> levelHolder;
    std::shared_ptr<engine::display::ScrollContainer> list;

private:
    TopicsTab() = default;
    void build();
    void addDomainRow(const nlohmann::json& domain, int i);
    void fold();
    void unfold(int k);
    void addLevelRow(const std::string& domain, const std::string& level, int i, int count);

    ReportData::Aggregate aggregate;
    std::shared_ptr<ProgressProxy> proxy;
};

}  // namespace zumora
