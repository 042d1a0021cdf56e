/*
 * Lays out the report card's chart page once and replays its bar animation on request. create()
 * runs build(), which places the pictures, turns the aggregate's figures into columns inside a
 * horizontal scroller and adds the totals row. Only then are the parts moved for the screen's
 * aspect ratio, and the axes are set after that because their height comes from the chart's final
 * position. Growing the bars is the last step. The columns vector is what build() and TweenBar()
 * share: both pass its entries to grow().
 */
#include "screens/reportcard/SummaryTab.h"

#include "engine/anim/Juggler.h"
#include "model/AppConstants.h"
#include "model/ProgressProxy.h"
#include "view/display/starHelper.h"
#include "screens/reportcard/ReportDrawing.h"

namespace zumora {

using engine::anim::Property;
using engine::display::ScrollContainer;
using P = ReportDrawing;

namespace {

// Column i has its left edge at 95 + 280 * i, so the third column (i = 2) starts at 655.
constexpr double COLUMN_STEP = 280;  // HD
// Measured inside the chart's content, not on the page. addColumn() and standAxesOnTheBase() both
// use it, which keeps the bars and the axis together when it changes.
constexpr double BASE_Y = 243;       // HD
constexpr double SCORE_BAR_RIGHT = 70;

}  // namespace

std::shared_ptr<SummaryTab> SummaryTab::create(const std::optional<nlohmann::json>& records,
                                               const ReportData::Aggregate& aggregate,
                                               const std::shared_ptr<ProgressProxy>& proxy) {
    // The constructor is private, so std::make_shared could not reach it. build() gets the proxy
    // as a plain pointer and does not store it.
    std::shared_ptr<SummaryTab> tab(new SummaryTab());
    tab->build(records, aggregate, proxy.get());
    return tab;
}

void SummaryTab::build(const std::optional<nlohmann::json>& records, const ReportData::Aggregate& aggregate,
                       const ProgressProxy* proxy) {
    // The picture joins the page at once, so the order of these calls is also the stacking order,
    // with the panel at the back.
    auto picture = [this](const char* texture, double x, double y) {
        auto image = P::image(texture);
        P::at(image, x, y);
        addChild(image);
        return image;
    };
    panel = picture("summaryBG0000", 55, 450);
    mapText = picture("mapText0000", 700, 32);
    vertiLine = picture("vertiLine0000", 55, 97);
    horiLine = picture("horiLine0000", 57, 299);

    // As wide as 730 design points, so it ends within the screen of every class; as high as
    // the HD columns it holds.
    double wide = AppConstants::aspectRatio == "3X2" ? 40 : 0;
    chart = ScrollContainer::create(starHelper::getXPos(730 + wide), starHelper::getHDYPos(350),
                                    ScrollContainer::Axis::Horizontal);
    P::at(chart, 60, 70);
    // shiftForAspect() later adds 40 on the same aspect, so the chart ends up 5 to the right of
    // where P::at() put it.
    if (AppConstants::aspectRatio == "3X2") chart->setX(chart->x() - 35);
    addChild(chart);

    // Without a progress model no level is listed: nothing to chart, nothing complete.
    const ProgressProxy none;
    const ProgressProxy& levels = proxy ? *proxy : none;
    std::vector<ReportData::Column> figures = ReportData::chartColumns(aggregate, levels);
    for (std::size_t i = 0; i < figures.size(); ++i) addColumn(figures[i], int(i));
    if (columns.empty()) {
        emptyText = P::text(500, 30, EMPTY_TEXT, 50, P::RED);
        P::at(emptyText, 412, 180);
        addChild(emptyText);
    }
    // addTotals() reads this member, so it has to be filled first.
    totals = ReportData::totals(records, aggregate, levels);
    addTotals();
    // Moves totalsRow through its pointer, so it cannot run before addTotals() has created the
    // row.
    shiftForAspect();
    standAxesOnTheBase();
    for (Column& c : columns) grow(c);
}

// Builds one column with flat bars and hidden percent texts; grow() later supplies the bar heights
// and the places of those texts. The two name texts are final here.
void SummaryTab::addColumn(const ReportData::Column& figures, int i) {
    Column c;
    c.figures = figures;
    auto& content = chart->content();
    double left = starHelper::getHDXPos(95 + COLUMN_STEP * i);
    double base = starHelper::getHDYPos(BASE_Y);
    auto bar = [&](const char* texture, double x) {
        // The pivot is taken while the image still has its full height, before the scale drops to
        // 0. The y of a bar is therefore its foot, which grow() relies on.
        auto image = P::image(texture);
        // Grows upwards from its bottom-left corner.
        image->setPivotY(image->height());
        image->setX(x);
        image->setY(base);
        image->setScaleY(0);
        content->addChild(image);
        return image;
    };
    c.correctBar = bar("correctBar0000", left);
    c.scoreBar = bar("percentileBar0000", left + starHelper::getHDXPos(SCORE_BAR_RIGHT));
    // The text goes through wholePercent(), while grow() scales the bar by the fraction as it is,
    // so a bar can stand slightly off its printed number.
    c.correctText = P::text(80, 30, ReportData::numberText(ReportData::wholePercent(figures.rightFraction)) + "#", 15, P::GREEN);
    c.scoreText = P::text(80, 30, ReportData::numberText(ReportData::wholePercent(figures.score)) + "#", 15, P::YELLOW);
    // These texts have no position yet. They stay hidden until grow() has placed them above the
    // finished bars.
    for (const auto& t : {c.correctText, c.scoreText}) {
        t->setVisible(false);
        content->addChild(t);
    }
    c.levelText = P::text(280, 50, figures.level, 15);
    P::atHD(c.levelText, 140 + COLUMN_STEP * i, 273);
    content->addChild(c.levelText);
    c.domainText = P::text(300, 50, figures.domainDisp, 15, P::YELLOW);
    P::atHD(c.domainText, 140 + COLUMN_STEP * i, 312);
    content->addChild(c.domainText);
    columns.push_back(std::move(c));
}

// Labels and values are paired by index: i = 1 puts "(#) Correct" at x 190 and its number at x
// 200, 70 lower. The positions are relative to totalsRow, so shiftForAspect() can move the row as
// a whole.
void SummaryTab::addTotals() {
    totalsRow = std::make_shared<engine::display::DisplayObjectContainer>();
    P::at(totalsRow, 140, 480);
    addChild(totalsRow);
    const char* labels[4] = {"(#) Complete", "(#) Correct", "Time Spent", "Total Questions"};
    const std::string values[4] = {ReportData::numberText(totals.complete) + " #",
                                   ReportData::numberText(totals.correct) + " #",
                                   ReportData::numberText(totals.minutes) + " min",
                                   ReportData::numberText(totals.questions)};
    const double labelX[4] = {0, 190, 390, 590}, valueX[4] = {0, 200, 400, 600};
    for (int i = 0; i < 4; ++i) {
        totalLabels[i] = P::text(180, 30, labels[i], 15);
        P::atHD(totalLabels[i], labelX[i], 0);
        totalValues[i] = P::text(180, 40, values[i], 18);
        P::atHD(totalValues[i], valueX[i], 70);
        totalsRow->addChild(totalLabels[i]);
        totalsRow->addChild(totalValues[i]);
    }
}

// Adds offsets to the positions build() has set, so a second run would shift everything again. An
// aspect that matches no branch keeps the layout as built.
void SummaryTab::shiftForAspect() {
    const std::string& aspect = AppConstants::aspectRatio;
    auto move = [](const std::shared_ptr<engine::display::DisplayObject>& o, double dx, double dy) {
        o->setX(o->x() + dx);
        o->setY(o->y() + dy);
    };
    if (aspect == "16X9" || aspect == "3X2") {
        // This aspect takes these moves and the shared ones below: its chart goes 40 right here
        // and 15 up there.
        if (aspect == "3X2") {
            move(panel, -20, 0);
            move(totalsRow, -20, 0);
            move(chart, 40, 0);
        }
        move(horiLine, 0, 9);
        addChild(horiLine);  // to the front
        move(vertiLine, 0, -25);
        move(mapText, 35, 0);
        move(chart, 0, -15);
        // With the chart raised by 15 and its view made 40 higher, the lower edge of the view ends
        // 25 further down.
        chart->setViewSize(chart->viewWidth(), chart->viewHeight() + 40);
    } else if (aspect == "4X3HD") {
        // The casts give the list one element type; the chart and the panel are pointers to
        // different classes.
        for (const auto& o : {std::static_pointer_cast<engine::display::DisplayObject>(chart),
                              std::static_pointer_cast<engine::display::DisplayObject>(panel),
                              std::static_pointer_cast<engine::display::DisplayObject>(totalsRow)})
            move(o, 100, 100);
        move(mapText, 200, 100);
        move(horiLine, 100, 80);
        move(vertiLine, 100, 80);
    } else if (aspect == "4X3") {
        move(horiLine, 0, -10);
        move(vertiLine, 0, -10);
    }
}

// Sets both heights outright, so of the axis moves in shiftForAspect() just the sideways part
// remains.
void SummaryTab::standAxesOnTheBase() {
    // The bars grow from the base inside the chart, whatever the class moved: the axis runs
    // through the base and the upright ends on it, so no bar reaches below the axis.
    const double base = chart->y() + chart->content()->y() + starHelper::getHDYPos(BASE_Y);
    horiLine->setY(base - horiLine->height() / 2);
    vertiLine->setY(horiLine->y() + horiLine->height() - vertiLine->height());
}

// Animates the vertical scale from 0 to the fraction, so 0.75 ends at three quarters of the
// picture's height.
void SummaryTab::grow(Column& c) {
    struct Bar {
        std::shared_ptr<engine::display::Image> bar;
        std::shared_ptr<engine::display::TextField> label;
        double to;
        double labelX;
    };
    // Both text positions are offsets from the first bar, the second one included: its 90 is 20
    // past the score bar's own offset of 70.
    double left = c.correctBar->x();
    for (const Bar& b : {Bar{c.correctBar, c.correctText, c.figures.rightFraction, left + starHelper::getHDXPos(17)},
                         Bar{c.scoreBar, c.scoreText, c.figures.score, left + starHelper::getHDXPos(90)}}) {
        // Returns the column to its starting look, so a replay from TweenBar() does not show the
        // old text over a flat bar.
        b.label->setVisible(false);
        b.bar->setScaleY(0);
        // The completion callback holds weak pointers, so it does not keep the page's objects
        // alive and does nothing once either is gone.
        std::weak_ptr<engine::display::Image> bar = b.bar;
        std::weak_ptr<engine::display::TextField> label = b.label;
        double labelX = b.labelX;
        engine::anim::Juggler::main()
            .tween(b.bar, GROW_SECONDS)
            ->animate(Property::SCALE_Y, b.to)
            .onComplete([bar, label, labelX] {
                auto barNow = bar.lock();
                auto labelNow = label.lock();
                if (!barNow || !labelNow) return;
                // Its text stands just above the grown bar.
                labelNow->setX(labelX);
                // The bar's y is its foot, so y minus height is its top. A foot at 243 and a
                // height of 100 give 143, and the text goes 20 above that, at 123.
                labelNow->setY(barNow->y() - barNow->height() - starHelper::getHDYPos(20));
                labelNow->setVisible(true);
            })
            .tieTo(scope());
    }
}

void SummaryTab::TweenBar() {
    for (Column& c : columns) grow(c);
}

}  // namespace zumora
