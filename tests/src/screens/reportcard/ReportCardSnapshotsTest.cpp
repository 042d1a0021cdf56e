#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ReportCardFixture.h"
#include "support/LookChecks.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "view/display/starHelper.h"

namespace {

using namespace reporttest;
namespace fs = std::filesystem;

using Screen = testsupport::AspectClass;

// Every page of the card, in each aspect class, drawn into snapshots/report/ of the build tree
// for a developer to look at; each also checks that the card's controls stand on the screen and
// that the header and the empty pages' words show whole as drawn.
class ReportCardSnapshots : public ReportCard, public ::testing::WithParamInterface<Screen> {
protected:
    static fs::path folder() {
        fs::path dir = testsupport::snapshotsDir("report");
        fs::create_directories(dir);
        return dir;
    }
    void shot(const std::string& state) {
        EXPECT_TRUE(runner->snapshot(folder() / (state + "-" + GetParam().label + ".png")));
    }
    void expectOnScreen(const std::shared_ptr<engine::display::DisplayObject>& object) {
        auto box = object->getBounds(runner->stage().get());
        EXPECT_GE(box.x, -2) << GetParam().label;
        EXPECT_GE(box.y, -2) << GetParam().label;
        EXPECT_LE(box.x + box.width, AppConstants::DEVICE_WIDTH + 1) << GetParam().label;
        EXPECT_LE(box.y + box.height, AppConstants::DEVICE_HEIGHT + 1) << GetParam().label;
    }
    // Every grown bar stands on the axis, and every label of a column in the chart's window is
    // whole on the screen.
    void expectChartInPlace() {
        auto tab = card()->summaryTab;
        const auto axis = tab->horiLine->getBounds(runner->stage().get());
        const auto window = tab->chart->getBounds(runner->stage().get());
        ASSERT_FALSE(tab->columns.empty());
        for (const auto& col : tab->columns) {
            for (const auto& bar : {col.correctBar, col.scoreBar}) {
                if (bar->scaleY() <= 0) continue;
                auto box = bar->getBounds(runner->stage().get());
                EXPECT_GE(box.y + box.height, axis.y - 1) << col.figures.level << " " << GetParam().label;
                EXPECT_LE(box.y + box.height, axis.y + axis.height + 1) << col.figures.level << " " << GetParam().label;
            }
            // The letters of a label in the chart's window are whole on the screen (those
            // scrolled partly out are cut by the window, which the chart scrolls).
            for (const auto& label : {col.levelText, col.domainText}) {
                auto box = label->getBounds(runner->stage().get());
                const double scale = box.width / label->boxWidth();
                const auto glyphs = label->textBounds();
                const double left = box.x + glyphs.x * scale, right = left + glyphs.width * scale;
                if (right < window.x || left > window.x + window.width) continue;
                EXPECT_GE(left, -1) << label->text() << " " << GetParam().label;
                EXPECT_LE(right, AppConstants::DEVICE_WIDTH + 1) << label->text() << " " << GetParam().label;
            }
        }
        // The window itself stands on the screen, so what it shows is not cut by the edge.
        EXPECT_LE(window.x + window.width, AppConstants::DEVICE_WIDTH + 1) << GetParam().label;
    }
    void twoChildren() {
        addPlayer(1, "Ann", 1);
        addPlayer(2, "Ben", 2);
        json plays = gradeOnePlays();
        // Enough plays for the log to scroll and the chart to run past its window.
        for (const char* level : {"Blocks", "Place Value Chart", "Tens or Ones", "Ten More, Ten Less"})
            plays.push_back(play("Tens and Ones", level, 6, 8, 40, "5-7-2026", 0.7, 2));
        storePlays(1, 1, plays);
    }
};

TEST_P(ReportCardSnapshots, EveryPage) {
    twoChildren();
    start(GetParam().width, GetParam().height);
    openFromHome();
    settle(700);
    auto c = card();
    // (The face stands partly past the corner, as the header is drawn.)
    for (const auto& o : std::vector<std::shared_ptr<engine::display::DisplayObject>>{
             c->backBtn, c->changeBtn, c->tabButtons[0], c->tabButtons[1], c->tabButtons[2], c->heading, c->nickname,
             c->gradeBadge, c->gradeText, c->summaryTab->totalValues[3]})
        expectOnScreen(o);
    shot("summary");
    // The header as drawn: its buttons and words whole, the buttons apart.
    const std::string where = std::string("summary-") + GetParam().label + ": ";
    testsupport::Named buttons{{where + "back", c->backBtn}, {where + "change", c->changeBtn},
                               {where + "tab 1", c->tabButtons[0]}, {where + "tab 2", c->tabButtons[1]},
                               {where + "tab 3", c->tabButtons[2]}};
    testsupport::Named header = buttons;
    header.insert(header.end(), {{where + "heading", c->heading}, {where + "nickname", c->nickname},
                                 {where + "grade", c->gradeText}});
    testsupport::expectEachShownWhole(*runner, header);
    testsupport::expectDrawnApart(*runner, buttons, where + "buttons");
    expectChartInPlace();
    c->summaryTab->chart->setScrollPosition(c->summaryTab->chart->maxScrollPosition());
    settle(20);
    shot("summary-scrolled");
    expectChartInPlace();
    tapTab(ReportCardView::TOPICS);
    shot("topics");
    tapOn(c->topicsTab->domains[0].button, 600);
    shot("topics-unfolded");
    tapTab(ReportCardView::ACTIVITY);
    shot("activity");
    for (const auto& r : c->activityTab->rows) EXPECT_TRUE(r.playBtn->stage()) << "every row stands in the log";
    c->activityTab->list->setScrollPosition(c->activityTab->list->maxScrollPosition());
    settle(20);
    shot("activity-scrolled");
}

TEST_P(ReportCardSnapshots, EmptyPages) {
    addPlayer(1, "Ann", 1);
    start(GetParam().width, GetParam().height);
    openFromHome();
    expectOnScreen(card()->summaryTab->emptyText);
    shot("empty-summary");
    testsupport::expectShownWhole(*runner, *card()->summaryTab->emptyText, std::string("empty-summary-") + GetParam().label);
    tapTab(ReportCardView::ACTIVITY);
    expectOnScreen(card()->activityTab->emptyText);
    shot("empty-activity");
    testsupport::expectShownWhole(*runner, *card()->activityTab->emptyText, std::string("empty-activity-") + GetParam().label);
}

// The scripted visit a developer can run by hand (see the script's first lines), with its
// snapshots sent here.
TEST_P(ReportCardSnapshots, ScriptedVisit) {
    twoChildren();
    start(GetParam().width, GetParam().height);
    std::ifstream file(fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/scripts/report-card.script");
    std::stringstream text;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("snapshot ", 0) == 0)
            line = "snapshot " + (folder() / ("script-" + std::string(GetParam().label) + "-" + line.substr(9))).string();
        text << line << "\n";
    }
    std::string why;
    auto script = engine::app::Script::parse(text.str(), why);
    ASSERT_TRUE(script) << why;
    ASSERT_TRUE(script->run(*runner, why)) << why;
    EXPECT_TRUE(registered(zumora::SplashScreenMediator::NAME)) << "the visit ends back home";
    EXPECT_FALSE(registered(ReportScreenMediator::NAME));
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, ReportCardSnapshots, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
