/*
 * Builds the scrolling log of recent plays once, when the tab is created. The plays from
 * latestPlays go through placeRows, which works out all heights first; addRow and addBadge then
 * put the drawn objects into the list and keep handles to them in rows and badges. A tap on a play
 * button finds its row again by index and hands the stored names to ReportScreenMediator::replay.
 * Without plays a single red text is shown and both vectors stay empty.
 */
#include "screens/reportcard/ActivityTab.h"

#include <algorithm>

#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "screens/reportcard/ReportDrawing.h"
#include "screens/reportcard/ReportScreenMediator.h"

namespace zumora {

using engine::display::DisplayObjectContainer;
using P = ReportDrawing;

namespace {

constexpr double BADGE_X = 405;  // HD

// The day and the month number of a date "day-month-year".
std::pair<std::string, std::string> dayAndMonth(const std::string& date) {
    // For "12-3-2024" the hyphens are at 2 and 4, which gives "12" and "3"; the year is dropped.
    auto first = date.find('-');
    // Without a hyphen the whole text stands as the day and the month is empty.
    if (first == std::string::npos) return {date, ""};
    auto second = date.find('-', first + 1);
    // With one hyphen, as in "12-3", the month runs to the end of the text.
    return {date.substr(0, first), date.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)};
}

}  // namespace

std::shared_ptr<ActivityTab> ActivityTab::create(const std::optional<nlohmann::json>& records,
                                                 const ReportData::Aggregate&, std::shared_ptr<ProgressProxy> proxy) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<ActivityTab> tab(new ActivityTab());
    // The raw pointer is read while the rows are made and is not kept by the tab.
    tab->build(records, proxy.get());
    return tab;
}

// Rows stand 200 apart, and a new date adds 130 for its badge. Dates A, A, B, B give rows at 110,
// 310, 640 and 840, with badges at 65 and 600. Neighbours alone are compared, so plays of one day
// must be adjacent to share a badge.
std::vector<ActivityTab::Placement> ActivityTab::placeRows(const std::vector<nlohmann::json>& plays) {
    std::vector<Placement> places;
    int changes = 0;
    for (std::size_t j = 0; j < plays.size(); ++j) {
        // The first play has no predecessor to compare with and gets a badge whatever its date.
        if (j == 0) {
            places.push_back({110, 65});
        } else if (ReportData::text(plays[j], "date") == ReportData::text(plays[j - 1], "date")) {
            places.push_back({130.0 * changes + 110 + 200.0 * double(j), std::nullopt});
        } else {
            places.push_back({130.0 * changes + 240 + 200.0 * double(j), 130.0 * changes + 200 + 200.0 * double(j)});
            // Counted after the row is placed: its 240 is already 110 + 130, so counting earlier
            // would add the gap twice.
            ++changes;
        }
    }
    return places;
}

void ActivityTab::build(const std::optional<nlohmann::json>& records, const ProgressProxy* proxy) {
    list = P::pageList(100);
    addChild(list);
    std::vector<nlohmann::json> plays = ReportData::latestPlays(records);
    if (plays.empty()) {
        emptyText = P::text(500, 30, EMPTY_TEXT, 50, P::RED);
        P::at(emptyText, 470, 350);
        addChild(emptyText);
        return;
    }
    // One place is made for each play, in the same order, so j fits both vectors.
    std::vector<Placement> places = placeRows(plays);
    for (std::size_t j = 0; j < plays.size(); ++j) {
        addRow(plays[j], places[j].rowY, proxy);
        if (places[j].badgeY) addBadge(ReportData::text(plays[j], "date"), *places[j].badgeY);
    }
}

void ActivityTab::addRow(const nlohmann::json& record, double y, const ProgressProxy* proxy) {
    Row r;
    // Both names stay as stored because replay needs them; the display name goes into domainText
    // alone.
    r.domain = ReportData::text(record, "macro");
    r.level = ReportData::text(record, "micro");
    r.row = std::make_shared<DisplayObjectContainer>();
    r.row->setY(starHelper::getHDYPos(y));
    auto picture = [&](const char* texture, double x, double py) {
        auto image = P::image(texture);
        P::atHD(image, x, py);
        r.row->addChild(image);
    };
    picture("activityLine0000", 399, 0);
    picture("smallHolder0000", 420, 53);
    picture("bigHolder0000", 3, 27);
    picture("placeHolder0000", 396, 80);
    auto text = [&](double w, double h, const std::string& value, double size, std::uint32_t colour,
                    engine::gfx::HAlign align, double x, double ty) {
        auto field = P::text(w, h, value, size, colour, align);
        P::atHD(field, x, ty);
        r.row->addChild(field);
        return field;
    };
    using engine::gfx::HAlign;
    // The record keeps the domain's name; the child reads its display name, as on the map.
    const std::string shown = proxy ? ReportData::domainDisplayName(*proxy, r.domain) : r.domain;
    r.domainText = text(380, 30, shown, 20, P::WHITE, HAlign::Left, 20, 0);
    r.levelText = text(230, 65, r.level, 15, P::BLUE, HAlign::Left, 20, 35);
    r.timeText = text(200, 60, ReportData::numberText(ReportData::minutes(ReportData::number(record, "totaltime"))) + " min",
                      20, P::YELLOW, HAlign::Center, 560, 90);
    ReportData::LevelEntry play;
    play.correct = ReportData::number(record, "correct");
    play.questions = ReportData::number(record, "questions");
    r.percentText = text(100, 60, ReportData::numberText(ReportData::wholePercent(ReportData::rightFraction(play))) + " #",
                         20, P::YELLOW, HAlign::Center, 320, 70);
    r.star = starHelper::getAnimation("activityStar", std::string(Assets::REPORT_ATLAS), 30, false);
    // A stored star count outside 0..3 shows the nearest frame.
    int stars = int(std::clamp(ReportData::number(record, "stars"), 0.0, 3.0));
    // The clip is stopped because it serves as a still picture of the star count.
    r.star->stop();
    // The frame number is the star count, capped at the last frame in case the clip has fewer than
    // four.
    r.star->setCurrentFrame(std::min(stars, r.star->numFrames() - 1));
    P::atHD(r.star, 60, 110);
    r.row->addChild(r.star);
    r.playBtn = starHelper::getButton(std::string(Assets::REPORT_ATLAS), "playBtn0000");
    r.playBtn->setName(r.domain + ":" + r.level);
    P::atHD(r.playBtn, 280, 100);
    r.row->addChild(r.playBtn);
    // This is the slot the row takes at the push_back below. The listener keeps the index and not
    // a reference, since rows may move its elements as it grows and r is emptied by the move.
    std::size_t index = rows.size();
    r.playBtn->addEventListener(engine::display::Event::TRIGGERED, scope(), [this, index](engine::display::Event&) {
        // A press that the list counts as a drag does not start a replay.
        if (!list->wasDragged() && index < rows.size()) onPlay(rows[index]);
    });
    list->content()->addChild(r.row);
    rows.push_back(std::move(r));
}

void ActivityTab::addBadge(const std::string& date, double y) {
    Badge b;
    // The plate and both texts are placed relative to the holder, so moving it moves the whole
    // badge.
    b.holder = std::make_shared<DisplayObjectContainer>();
    P::atHD(b.holder, BADGE_X, y);
    auto plate = P::image("dateHolder0000");
    starHelper::setPivot(plate);
    b.holder->addChild(plate);
    auto [day, month] = dayAndMonth(date);
    b.day = P::text(100, 50, day, 20);
    P::atHD(b.day, 0, -20);
    b.month = P::text(100, 50, ReportData::getMonth(month), 20);
    P::atHD(b.month, -5, 15);
    b.holder->addChild(b.day);
    b.holder->addChild(b.month);
    list->content()->addChild(b.holder);
    badges.push_back(std::move(b));
}

void ActivityTab::onPlay(const Row& row) {
    // The log has no unfolded domain to return to, hence -1 and the empty name.
    ReportScreenMediator::replay(row.domain, row.level, ReportScreenMediator::ACTIVITY_TAB, -1, "");
}

}  // namespace zumora
