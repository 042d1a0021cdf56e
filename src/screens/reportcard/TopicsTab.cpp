/*
 * Shows the domains as a scrolling list in which at most one is unfolded into its levels. build()
 * makes the domain rows from the proxy, and a tap goes through onTopicClicked() to fold() or
 * unfold(). Since unfold() folds first, the members unfolded, levels and levelHolder always
 * describe the same single domain. The level rows sit in levelHolder, and the domain rows below
 * slide down by its height. onPlay() passes a level to ReportScreenMediator, whose last domain
 * name build() uses to open that domain again.
 */
#include "screens/reportcard/TopicsTab.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "model/ProgressProxy.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/reportcard/ReportDrawing.h"
#include "screens/reportcard/ReportScreenMediator.h"

namespace zumora {

using engine::anim::Property;
using engine::display::DisplayObjectContainer;
using P = ReportDrawing;

namespace {

// The resting place of row i is 120 * i. addDomainRow() and fold() both compute it, so rows return
// exactly to where they were built.
constexpr double ROW_STEP = 120;    // HD, between domain rows
constexpr double LEVEL_STEP = 85;   // HD, between level rows

}  // namespace

std::shared_ptr<TopicsTab> TopicsTab::create(const std::optional<nlohmann::json>&,
                                             const ReportData::Aggregate& aggregate,
                                             std::shared_ptr<ProgressProxy> proxy) {
    std::shared_ptr<TopicsTab> tab(new TopicsTab());
    // Kept in the tab because levels are looked up at each unfolding, after create() has returned.
    tab->aggregate = aggregate;
    tab->proxy = std::move(proxy);
    tab->build();
    return tab;
}

void TopicsTab::build() {
    list = P::pageList(120);
    addChild(list);
    // Without a proxy the list stays empty. No row can then be tapped, which is why unfold() may
    // use the proxy unchecked.
    if (!proxy) return;
    nlohmann::json all = proxy->getAllMacroLevels();
    for (std::size_t i = 0; i < all.size(); ++i) addDomainRow(all[i], int(i));
    // Back from a level played from here: its domain is unfolded again, found by its name.
    if (ReportScreenMediator::lastMacroNumber != -1) {
        for (std::size_t k = 0; k < domains.size(); ++k) {
            // The first matching name wins, and a name that is not in the list leaves the rows
            // folded.
            if (domains[k].name == ReportScreenMediator::lastMacroName) {
                unfold(int(k));
                break;
            }
        }
    }
}

// Needs a proxy. Rows must be added in the order of i, because the tap handler uses i as the index
// into domains.
void TopicsTab::addDomainRow(const nlohmann::json& domain, int i) {
    DomainRow r;
    r.name = ReportData::text(domain, "name");
    r.figures = ReportData::domainBars(r.name, aggregate, *proxy);
    r.row = std::make_shared<DisplayObjectContainer>();
    r.row->setName("bar" + std::to_string(i));
    r.row->setY(starHelper::getHDYPos(ROW_STEP * i));
    r.row->addChild(P::image("topicsBG0000"));
    r.button = std::make_shared<DisplayObjectContainer>();
    r.button->setName("button" + std::to_string(i));
    auto picture = P::image("topicBar0000");
    P::atHD(picture, 20, 12);
    r.button->addChild(picture);
    auto title = P::text(300, 50, ReportData::text(domain, "disp"), 18);
    P::atHD(title, 180, 50);
    r.button->addChild(title);
    r.row->addChild(r.button);
    auto bar = [&](const char* texture, double x, double scale) {
        auto image = P::image(texture);
        P::atHD(image, x, 16);
        image->setScaleX(scale);
        r.row->addChild(image);
        return image;
    };
    // The fraction is used directly as the horizontal scale, so 0.5 draws the bar at half its
    // width.
    r.correctBar = bar("topicCorrectBar0000", 361, r.figures.rightFraction);
    r.scoreBar = bar("topicPercentBar0000", 589, r.figures.score);
    // The index is captured by value, as r is moved away below. A touch that dragged the list does
    // not count as a tap.
    StarEventHelper::addTouchEventListener(r.button, StarEventHelper::BUTTON, {scope(), [this, i](engine::display::TouchEvent&) {
        if (!list->wasDragged()) onTopicClicked(i);
    }});
    list->content()->addChild(r.row);
    domains.push_back(std::move(r));
}

void TopicsTab::onTopicClicked(int k) {
    // Comes before the comparison with unfolded: -1 there means no domain is open, and a k of -1
    // must not match it.
    if (k < 0 || k >= int(domains.size())) return;
    if (k == unfolded) {
        fold();
        return;
    }
    unfold(k);
}

// Also works as a plain reset when nothing is unfolded, which is how unfold() uses it.
void TopicsTab::fold() {
    if (levelHolder) levelHolder->removeFromParent(true);
    levelHolder.reset();
    levels.clear();
    unfolded = -1;
    for (std::size_t i = 0; i < domains.size(); ++i) {
        // A slide still running would carry the row away from the place set on the next line, so
        // it is stopped first.
        engine::anim::Juggler::main().killTweensOf(domains[i].row);
        domains[i].row->setY(starHelper::getHDYPos(ROW_STEP * double(i)));
    }
    // Applies the same position again now that the level rows are gone from the content.
    list->setScrollPosition(list->scrollPosition());
}

// Expects a k within domains; onTopicClicked() checks it and build() takes it from its own loop.
void TopicsTab::unfold(int k) {
    fold();
    unfolded = k;
    levelHolder = std::make_shared<DisplayObjectContainer>();
    // Starts 20 above the place of the next row: for k = 1 that is 120 * 2 - 20 = 220, while row 2
    // rests at 240.
    levelHolder->setY(starHelper::getHDYPos(ROW_STEP * (k + 1) - 20));
    nlohmann::json all = proxy->getAllMicroLevels(domains[k].name);
    for (std::size_t i = 0; i < all.size(); ++i)
        addLevelRow(domains[k].name, ReportData::text(all[i], "name"), int(i), int(all.size()));
    // Beneath the rows that follow it, which slide down to make room.
    list->content()->addChildAt(levelHolder, list->content()->getChildIndex(domains[k].row.get()) + 1);
    // Measured after the level rows are in, as the height depends on them. fold() has just put the
    // rows at rest, so adding the room gives the right target: with 300 of room, a row at 120
    // slides to 420.
    double room = levelHolder->height();
    for (std::size_t i = std::size_t(k) + 1; i < domains.size(); ++i) {
        engine::anim::Juggler::main()
            .tween(domains[i].row, SLIDE_SECONDS, engine::anim::Easing::backOut)
            ->animate(Property::Y, domains[i].row->y() + room);
    }
}

void TopicsTab::addLevelRow(const std::string& domain, const std::string& level, int i, int count) {
    LevelRow r;
    r.domain = domain;
    r.level = level;
    const bool top = i == 0;
    auto row = std::make_shared<DisplayObjectContainer>();
    // The first row is at 0 and the next at 105 and 190, since the added 20 makes space for the
    // taller top row.
    row->setY(top ? 0 : starHelper::getHDYPos(20 + LEVEL_STEP * i));
    // The test for the top row comes first, so a domain with a single level gets the top picture.
    row->addChild(P::image(top ? "topBar0000" : i == count - 1 ? "bottomBar0000" : "midBar0000"));
    r.button = std::make_shared<DisplayObjectContainer>();
    r.button->setName(domain + ":" + level);
    double lower = top ? 20 : 0, barsLower = top ? 28 : 0;
    auto picture = P::image("subTopicBar0000");
    P::atHD(picture, 20, 12 + lower);
    r.button->addChild(picture);
    auto name = P::text(290, 50, level, 18);
    P::atHD(name, 170, 42 + lower);
    r.button->addChild(name);
    row->addChild(r.button);
    // Aggregate keys are the domain and level joined by a colon. A level without an entry gets two
    // bars of zero width.
    auto it = aggregate.find(domain + ":" + level);
    auto bar = [&](const char* texture, double x, double scale) {
        auto image = P::image(texture);
        P::atHD(image, x, 32 + barsLower);
        image->setScaleX(scale);
        row->addChild(image);
        return image;
    };
    r.correctBar = bar("topicCorrectBar0000", 365, it == aggregate.end() ? 0 : ReportData::rightFraction(it->second));
    r.scoreBar = bar("topicPercentBar0000", 595, it == aggregate.end() ? 0 : it->second.score);
    // Taken before the row is appended, so it is this row's index. The handler checks it again
    // because fold() empties levels.
    std::size_t index = levels.size();
    StarEventHelper::addTouchEventListener(r.button, StarEventHelper::BUTTON, {scope(), [this, index](engine::display::TouchEvent&) {
        if (!list->wasDragged() && index < levels.size()) onPlay(levels[index]);
    }});
    levelHolder->addChild(row);
    levels.push_back(std::move(r));
}

// A missing proxy gives the macro number 0. The domain is passed twice, first with the level to
// play and again as the last argument.
void TopicsTab::onPlay(const LevelRow& row) {
    ReportScreenMediator::replay(row.domain, row.level, ReportScreenMediator::TOPICS_TAB,
                                 proxy ? proxy->getMacroNumber(row.domain) : 0, row.domain);
}

}  // namespace zumora
