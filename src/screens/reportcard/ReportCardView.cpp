/*
 * Draws the fixed frame of the card and swaps three pages inside tabArea. The build step reads the
 * player, grade and plays, draws the frame, gathers the figures behind the loading overlay and
 * then opens the page named by ReportScreenMediator::screenNumber. Page changes run through select
 * and showTab, which makes a page when first needed and afterwards just shows it again. Going
 * back, changing grade and changing child leave the card as events. The records and pages belong
 * to one player and grade, so another player or grade needs a new card.
 */
#include "screens/reportcard/ReportCardView.h"

#include "frame/PlayTrace.h"
#include "model/AppConstants.h"
#include "model/SessionConstants.h"
#include "view/components/LoadingScreen.h"
#include "view/display/Assets.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/reportcard/ReportDrawing.h"
#include "screens/reportcard/ReportScreenMediator.h"

namespace zumora {

using engine::display::Event;
using P = ReportDrawing;

namespace {

// These three arrays share the order of the Tab values and are indexed by tab - 1.
const char* const TAB_TITLES[3] = {"Summary", "Topics", "Activity Log"};
const char* const TAB_BUTTONS[3] = {"summaryBtn", "topicsBtn", "activityBtn"};
const double TAB_Y[3] = {162.45, 319, 483.1};

}  // namespace

std::shared_ptr<ReportCardView> ReportCardView::create(std::shared_ptr<ProgressProxy> proxy) {
    std::shared_ptr<ReportCardView> card(new ReportCardView());
    card->build(std::move(proxy));
    return card;
}

void ReportCardView::build(std::shared_ptr<ProgressProxy> progress) {
    proxy = std::move(progress);
    // A value other than 1 counts as the second player.
    curUser = AppConstants::curUser == 1 ? 1 : 2;
    // The grade comes first because it picks the records read next.
    grade = ReportData::playerGrade(curUser);
    playRecords = ReportData::playRecords(curUser, grade);
    // The frame must exist before showTab and select run: they use tabArea, tabButtons and
    // heading.
    addDashboard();
    // The shared overlay covers the card while it is filled in.
    auto loading = LoadingScreen::shared();
    addChild(loading);
    dataArray = ReportData::populateDataArray(playRecords);
    // currentTab starts as SUMMARY, so the Summary page is made even when another page is opened
    // right after it.
    showTab();
    loading->stop();
    // A screenNumber of 0 matches neither case and leaves the Summary page open.
    if (ReportScreenMediator::screenNumber == TOPICS) topicsClicked();
    else if (ReportScreenMediator::screenNumber == ACTIVITY) activityClicked();
}

void ReportCardView::addDashboard() {
    const std::string& aspect = AppConstants::aspectRatio;
    const bool wide = aspect == "16X9" || aspect == "3X2";
    addChild(starHelper::getImage("ReportScreen"));
    for (int i = 0; i < 3; ++i) {
        auto button = starHelper::getAnimation(TAB_BUTTONS[i], std::string(Assets::REPORT_ATLAS), 30, false);
        button->stop();
        // Frame 1 marks the chosen page and frame 0 the others, matching the initial currentTab.
        button->setCurrentFrame(i == 0 ? 1 : 0);
        P::at(button, 8, TAB_Y[i]);
        if (wide) {
            button->setScale(0.9);
            button->setX(button->x() - 5);
            button->setY(button->y() - 5);
        }
        // The listener captures its own copy of the Tab value; the third button, with i = 2,
        // selects 3, which is ACTIVITY.
        int tab = i + 1;
        StarEventHelper::addTouchEventListener(button, StarEventHelper::ENDED,
                                               {scope(), [this, tab](engine::display::TouchEvent&) { select(tab); }});
        addChild(button);
        tabButtons[i] = button;
    }
    heading = P::text(400, 70, TAB_TITLES[0], 25, P::YELLOW);
    P::at(heading, 510, 45);
    addChild(heading);

    backBtn = starHelper::getButton(std::string(Assets::REPORT_ATLAS), "backBtn0000");
    P::at(backBtn, 15, 670);
    backBtn->addEventListener(Event::TRIGGERED, scope(), [this](Event&) { dispatchEventWith(BACK_PRESSED); });
    addChild(backBtn);

    avatar = starHelper::getAnimation("user1", "SplashScreenAssets", 30, false);
    avatar->stop();
    starHelper::setPivot(avatar);
    // The size is read before setScale, so the place is worked out from the unscaled picture.
    avatar->setX(avatar->width() / 2 - starHelper::getHDXPos(24));
    avatar->setY(avatar->height() / 2);
    avatar->setScale(0.8);
    addChild(avatar);

    // The nickname and the grade text start empty; showHeader fills them at the end of this
    // method.
    nickname = P::text(300, 40, "", 18, P::WHITE, engine::gfx::HAlign::Left);
    P::at(nickname, 108, 10);
    addChild(nickname);

    gradeBadge = P::image("GradeOverlay0000");
    P::at(gradeBadge, 185, 70);
    addChild(gradeBadge);
    gradeText = P::text(150, 70, "", 15, P::WHITE, engine::gfx::HAlign::Left);
    addChild(gradeText);

    // These shifts must come before the grade text and gradeArea are placed, as both take their
    // position from the badge.
    if (aspect == "16X9") {
        avatar->setY(avatar->y() - 10);
        nickname->setX(nickname->x() - 10);
        nickname->setY(nickname->y() - 10);
        gradeBadge->setX(gradeBadge->x() - 20);
    } else if (aspect == "3X2") {
        avatar->setY(avatar->y() - 10);
        nickname->setX(nickname->x() + 10);
        nickname->setY(nickname->y() - 10);
        gradeBadge->setX(gradeBadge->x() + 20);
    }
    // The text's box is taller than the badge: its middle is the badge's, its first letter
    // clear of the badge's round end.
    gradeText->setX(gradeBadge->x() + starHelper::getHDXPos(14));
    // With a badge 40 high and a box 70 high, the text starts 20 - 35 = 15 above the badge's top.
    // This relies on the top-left pivot that P::text gives left-aligned texts.
    gradeText->setY(gradeBadge->y() + gradeBadge->height() / 2 - gradeText->boxHeight() / 2);

    if (AppConstants::isUniversal) {
        gradeArea = std::make_shared<engine::display::Quad>(starHelper::getHDXPos(150), starHelper::getHDYPos(50), 0xFFFFFF);
        // Fully transparent: the quad is there to take touches over the badge, not to be seen.
        gradeArea->setAlpha(0);
        gradeArea->setX(gradeBadge->x());
        gradeArea->setY(gradeBadge->y());
        StarEventHelper::addTouchEventListener(gradeArea, StarEventHelper::ENDED,
                                               {scope(), [this](engine::display::TouchEvent&) { dispatchEventWith(GRADE_CHANGE); }});
        addChild(gradeArea);
    }
    // The switch needs a second child, so both names must be set.
    if (!AppConstants::user1.empty() && !AppConstants::user2.empty()) {
        changeBtn = starHelper::getButton(std::string(Assets::REPORT_ATLAS), "changeChild0000");
        P::at(changeBtn, 800, 20);
        changeBtn->addEventListener(Event::TRIGGERED, scope(), [this](Event&) { onChangeClicked(); });
        addChild(changeBtn);
    }
    // The avatar, nickname and grade text must all exist by now, since showHeader uses them
    // unchecked.
    showHeader();

    tabArea = std::make_shared<engine::display::DisplayObjectContainer>();
    tabArea->setX(145);
    tabArea->setY(116);
    addChild(tabArea);
}

// Frame 2 is the first player and frame 3 the second, capped at the clip's last frame. The grade
// is looked up for curUser and not taken from the grade member, which still belongs to the old
// player after onChangeClicked.
void ReportCardView::showHeader() {
    avatar->setCurrentFrame(std::min(curUser == 1 ? 2 : 3, avatar->numFrames() - 1));
    nickname->setText(curUser == 1 ? AppConstants::user1 : AppConstants::user2);
    gradeText->setText("Grade " + std::to_string(ReportData::playerGrade(curUser)));
}

// Expects 1 to 3, as tab - 1 indexes TAB_TITLES. Choosing the current page again skips the buttons
// and heading but still runs showTab, which calls TweenBar on the Summary page.
void ReportCardView::select(int tab) {
    if (tab != currentTab) {
        for (int i = 0; i < 3; ++i) tabButtons[i]->setCurrentFrame(i + 1 == tab ? 1 : 0);
        currentTab = tab;
        heading->setText(TAB_TITLES[tab - 1]);
    }
    showTab();
}

// Hides the pages made so far and then shows the current one, so no two are visible together.
// Pages not made yet are null and are skipped.
void ReportCardView::showTab() {
    for (const auto& t : {std::static_pointer_cast<engine::display::DisplayObject>(summaryTab),
                          std::static_pointer_cast<engine::display::DisplayObject>(topicsTab),
                          std::static_pointer_cast<engine::display::DisplayObject>(activityTab)})
        if (t) t->setVisible(false);
    switch (currentTab) {
        case SUMMARY:
            if (summaryTab) summaryTab->TweenBar();
            else tabArea->addChild(summaryTab = SummaryTab::create(playRecords, dataArray, proxy));
            summaryTab->setVisible(true);
            break;
        case TOPICS:
            if (!topicsTab) tabArea->addChild(topicsTab = TopicsTab::create(playRecords, dataArray, proxy));
            topicsTab->setVisible(true);
            break;
        case ACTIVITY:
            if (!activityTab) tabArea->addChild(activityTab = ActivityTab::create(playRecords, dataArray, proxy));
            activityTab->setVisible(true);
            break;
    }
    // Traced last, when the page is sure to exist. A card that opens on Topics or Activity reports
    // the Summary page first.
    traceTab();
}

// Does nothing when no trace is current. The Summary and Activity entries are read back from the
// text fields, so they hold what the player sees; the Topics entries are worked out from the
// figures.
void ReportCardView::traceTab() const {
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    std::vector<std::string> entries;
    auto percent = [](double fraction) { return ReportData::numberText(ReportData::wholePercent(fraction)) + "#"; };
    if (currentTab == SUMMARY && summaryTab) {
        for (const auto& c : summaryTab->columns)
            entries.push_back(c.domainText->text() + " / " + c.levelText->text() + " " + c.correctText->text() + " " +
                              c.scoreText->text());
        if (summaryTab->emptyText) entries.push_back(summaryTab->emptyText->text());
        for (int i = 0; i < 4; ++i)
            entries.push_back(summaryTab->totalLabels[i]->text() + " " + summaryTab->totalValues[i]->text());
    } else if (currentTab == TOPICS && topicsTab) {
        for (const auto& d : topicsTab->domains)
            entries.push_back(d.name + " " + percent(d.figures.rightFraction) + " " + percent(d.figures.score));
    } else if (currentTab == ACTIVITY && activityTab) {
        for (const auto& b : activityTab->badges) entries.push_back(b.day->text() + " " + b.month->text());
        // The star's frame equals the star count because addRow sets it so.
        for (const auto& r : activityTab->rows)
            entries.push_back(r.domainText->text() + " / " + r.levelText->text() + " " + r.timeText->text() + " " +
                              r.percentText->text() + " " + std::to_string(r.star->currentFrame()) + " stars");
        if (activityTab->emptyText) entries.push_back(activityTab->emptyText->text());
    }
    trace->reportPage(TAB_TITLES[currentTab - 1], entries);
}

void ReportCardView::onChangeClicked() {
    // curUser turns before the event goes out, since the mediator reads it from the card to learn
    // whose progress to load.
    curUser = curUser == 1 ? 2 : 1;
    SessionConstants::SID = curUser == 1 ? AppConstants::SID1 : AppConstants::SID2;
    showHeader();
    // The overlay stays up from here; the mediator stops it when it replaces this card.
    addChild(LoadingScreen::shared());
    // This must stay the last step: the listener loads the other progress and takes this card off
    // the stage before the call returns.
    dispatchEventWith(CHANGE_PRESSED);
}

}  // namespace zumora
