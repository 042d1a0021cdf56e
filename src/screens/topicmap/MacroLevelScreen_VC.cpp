/*
 * Builds and runs the picture of the domain map. Each record becomes an icon in a numbered slot,
 * and the slot number alone gives its column, row and page, both when icons enter and when they
 * leave. Taps on the icons, back and report all pass through one latch, so the first accepted exit
 * silences the rest. A chosen domain, the back button and the grade label are passed on as events,
 * while the recommended level and the report card are opened from here. Delayed steps are tied to
 * the view's scope and end with it.
 */
#include "screens/topicmap/MacroLevelScreen_VC.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RunState.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/MvcHelper.h"
#include "model/AppConstants.h"
#include "model/ProgressProxy.h"
#include "view/components/BackBtn.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

using engine::anim::Easing;
using engine::anim::Juggler;
using engine::anim::Property;
using nlohmann::json;

namespace {

// These strings must match the names the screens are registered under; NAME and LEVEL_LIST repeat
// constants of MacrolevelScreenMediator.
constexpr const char* NAME = "MacrolevelScreenMediator";
constexpr const char* LEVEL_LIST = "MicrolevelScreenMediator";
constexpr const char* REPORT_CARD = "ReportScreenMediator";

// A missing field or one that is not a string reads as empty, so a record without a usable
// lockStatus is drawn as locked.
std::string text(const json& record, const char* field) {
    auto found = record.find(field);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Where slot k stands, in design points: three columns by two rows a page.
double slotX(int k) { return 230 + 270 * (k % 3) + 1024 * (k / 6); }
// The row changes every three slots. Slot 4 is in the lower row at y = 220 + 290 = 510, and slot 7
// is back in the top row at 220, one page further right at x = 230 + 270 + 1024 = 1524.
double slotY(int k) { return 220 + 290 * ((k / 3) % 2); }
bool topRow(int k) { return (k / 3) % 2 == 0; }

}  // namespace

// Children are added from back to front: picture, fill, wave, glass, then the texts. The
// recommended icon has no vessel, and a locked domain gets neither name nor percentage.
MacroIconView::MacroIconView(const json& record) {
    macroname = text(record, "name");
    macrodisp = text(record, "disp");
    recommended = macroname == MacroLevelScreen_VC::RECOMMENDED;
    const bool unlocked = text(record, "lockStatus") == ProgressProxy::UNLOCKED;
    macroBtn = std::make_shared<OrangeMacroIcon>();
    OrangeMacroIcon& icon = *macroBtn;
    icon.background = starHelper::getImage(recommended ? "recoIcon0000" : "MacroIcon0000", MapDrawing::ATLAS);
    icon.addChild(icon.background);
    const double w = icon.background->width(), h = icon.background->height();
    if (!recommended) {
        const double v = unlocked ? MapDrawing::mastery(text(record, "starText")) : 0;
        icon.fill = starHelper::getImage("Macrofill0000", MapDrawing::ATLAS);
        // With the pivot on its bottom edge the fill grows upward when scaled, so the base placed
        // at "bottom" below stays put for every mastery.
        icon.fill->setPivotY(icon.fill->height());
        icon.fill->setScaleX(0.75 * icon.fill->scaleX());
        const double fullScale = icon.fill->scaleY();
        // An unlocked domain fills in proportion to its mastery, so 0.5 gives half the full
        // height. A locked one shows a fixed 0.7 that says nothing about progress.
        icon.fill->setScaleY((unlocked ? v : 0.7) * fullScale);
        icon.wave = starHelper::getAnimation("wave", MapDrawing::ATLAS, 10);
        icon.wave->setPivotY(icon.wave->height());
        icon.wave->setScaleX(0.75 * icon.wave->scaleX());
        icon.wave->setScaleY(0.7 * icon.wave->scaleY());
        icon.wave->setVisible(false);
        // A random first frame keeps the waves of neighbouring icons from moving in step.
        icon.wave->setCurrentFrame(int(engine::core::RandomSource::current().next() * 7));
        icon.glass = starHelper::getImage("MacroOverlay0000", MapDrawing::ATLAS);
        icon.glass->setScale(0.7 * icon.glass->scaleX());
        const double gx = (w - icon.glass->width()) / 2, gy = h * 0.1;
        const double bottom = gy + icon.glass->height() * 0.97;
        icon.fill->setX(gx + (icon.glass->width() - icon.fill->width()) / 2);
        icon.fill->setY(bottom);
        icon.wave->setX(icon.fill->x());
        icon.glass->setX(gx);
        icon.glass->setY(gy);
        icon.addChild(icon.fill);
        icon.addChild(icon.wave);
        icon.addChild(icon.glass);
        // The wave needs a mastery of at least 0.05: 10 * 0.05 = 0.5 rounds up to 1, while 0.04
        // gives 0 and leaves it hidden.
        if (unlocked && std::lround(10 * v) >= 1) {
            // The wave's bottom edge 10 units below the fill's top edge.
            icon.wave->setVisible(true);
            icon.wave->setY(bottom - icon.fill->height() + 10);
        }
        if (unlocked) {
            // The mastery is rounded to whole hundredths, so 0.756 is written as "76#".
            icon.percentTxt = starHelper::getTextField(120, 26, std::to_string(std::lround(v * 100)) + "#", 26);
            icon.percentTxt->setX(w / 2);
            icon.percentTxt->setY(gy + icon.glass->height() / 2);
            icon.addChild(icon.percentTxt);
        }
    }
    if (recommended || unlocked) {
        icon.domainTxt = starHelper::getTextField(150, 80, recommended ? MacroLevelScreen_VC::RECOMMENDED : macrodisp, recommended ? 14 : 15);
        icon.domainTxt->setX(w / 2);
        icon.domainTxt->setY(h * 0.86 + (recommended ? 20 : 0));
        icon.addChild(icon.domainTxt);
    }
    icon.setTouchable(true);
    // The icon's place is its centre.
    starHelper::setPivot(macroBtn, w / 2, h / 2);
    macroBtn->setScale(1.4);
    addChild(macroBtn);
    // Together with the inner icon's 1.4 this makes 1.12 times the picture's own size.
    setScale(0.8);
}

// The constructor is private, so make_shared cannot reach it. Building waits until a shared
// pointer owns the view.
std::shared_ptr<MacroLevelScreen_VC> MacroLevelScreen_VC::create(const json& records) {
    std::shared_ptr<MacroLevelScreen_VC> view(new MacroLevelScreen_VC());
    view->build(records);
    return view;
}

void MacroLevelScreen_VC::build(const json& records) {
    addChild(MapDrawing::newBackground());
    content = std::make_shared<engine::display::DisplayObjectContainer>();
    addChild(content);
    iconLayer = std::make_shared<engine::display::DisplayObjectContainer>();
    content->addChild(iconLayer);

    // The recommended level is put in front as an unlocked record of its own, so domains start at
    // slot 1. If the records are no array, it is the only icon.
    json slots = json::array({{{"name", RECOMMENDED}, {"disp", RECOMMENDED}, {"lockStatus", ProgressProxy::UNLOCKED}, {"starText", "0"}}});
    if (records.is_array())
        for (const json& r : records) slots.push_back(r);
    // The index of the last slot, not the number of slots; it equals the number of domains.
    const int n = int(slots.size()) - 1;
    for (int k = 0; k <= n; ++k) {
        auto icon = std::make_shared<MacroIconView>(slots[std::size_t(k)]);
        // Names count domains rather than slots: slot 1 is "mc0", and the recommended icon gets no
        // name.
        if (k > 0) icon->setName("mc" + std::to_string(k - 1));
        icon->setX(starHelper::getXPos(slotX(k)));
        iconLayer->addChild(icon);
        // The position in this list is the slot number, which iconsLeave() relies on to find each
        // icon's row and height again.
        icons.push_back(icon);
        StarEventHelper::addTouchEventListener(icon, StarEventHelper::BUTTON,
                                               {scope(), [this, icon](engine::display::TouchEvent&) { onIcon(icon); }});
        MapDrawing::enterIcon(icon, starHelper::getYPos(slotY(k)), topRow(k), 0.1 * (k % 6), scope(), left);
    }

    // There are n + 1 slots: six fill one page, a seventh opens a second. Slot 0 guarantees at
    // least one page.
    const int pages = int(std::ceil((n + 1) / 6.0));
    pager = std::make_unique<MapPager>(*content, iconLayer, pages, AppConstants::curMacroScreen, scope());
    pager->settled = [this] { tracePage(); };

    gradeLabel = MapDrawing::addHeader(*content, false, [] {
        auto progress = ApplicationFacade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
        return progress ? progress->getGlobalCoins() : 0.0;
    }());
    if (gradeLabel && AppConstants::isUniversal) {
        auto area = std::make_shared<engine::display::Quad>(starHelper::getHDXPos(150), starHelper::getHDYPos(50));
        // An invisible 150 by 50 area centred on the label widens the place that takes the tap.
        area->setAlpha(0);
        area->setX(-starHelper::getHDXPos(75) + gradeLabel->width() / 2);
        area->setY(-starHelper::getHDYPos(25) + gradeLabel->height() / 2);
        gradeLabel->addChild(area);
        StarEventHelper::addTouchEventListener(area, StarEventHelper::ENDED, {scope(), [this](engine::display::TouchEvent&) {
                                                   if (!left) dispatchEventWith(std::string(GRADE_CHANGE));
                                               }});
    }

    backBtn = std::make_shared<BackBtn>();
    starHelper::setPivot(backBtn);
    backBtn->setX(starHelper::getXPos(80));
    backBtn->setY(starHelper::getYPos(710));
    reportBtn = starHelper::getButton(MapDrawing::ATLAS, "reportBtn0000");
    starHelper::setPivot(reportBtn);
    reportBtn->setX(starHelper::getXPos(900) + reportBtn->width() / 2);
    reportBtn->setY(starHelper::getYPos(710));
    for (const auto& b : {backBtn, reportBtn}) {
        b->setScale(0);
        content->addChild(b);
    }
    StarEventHelper::addTouchEventListener(backBtn, StarEventHelper::BUTTON, {scope(), [this](engine::display::TouchEvent&) { onBack(); }});
    StarEventHelper::addTouchEventListener(reportBtn, StarEventHelper::BUTTON, {scope(), [this](engine::display::TouchEvent&) { onReport(); }});
    // The buttons follow 0.1 after the last icon's step: with n = 7 that icon has 0.1 * (7 % 6) =
    // 0.1, and the buttons start at 0.2.
    Juggler::main().delayedCall(
        0.1 * (n % 6) + 0.1,
        [this] {
            // After an exit the buttons must stay at scale 0, and onBack() or onReport() may
            // already have emptied one of these pointers.
            if (left) return;
            FWHelper::scaleUp(reportBtn, 1, 1, 0.2, 0, 0);
            FWHelper::scaleUp(backBtn, 0.9, 0.9, 0.2, 0, 0);
        },
        scope());
    Juggler::main().delayedCall(0.6, [this] { backReady = true; }, scope());

    MapDrawing::addTitle(*content, "Topics");
}

// Returns true for the first call only. Nothing sets the latch back, so a view that has been left
// cannot be used again.
bool MacroLevelScreen_VC::leave() {
    if (left) return false;
    // From the first exit tap on nothing answers: the buttons shrink to nothing.
    left = true;
    pager->stop();
    for (const auto& b : {backBtn, reportBtn}) {
        // A growth tween still running would overwrite the zero scale on its next step, so it is
        // ended first.
        Juggler::main().killTweensOf(b);
        b->setScale(0);
    }
    return true;
}

void MacroLevelScreen_VC::tracePage() const {
    // The icons on the page showing, by the names the child reads on them.
    std::vector<PlayTrace::Offer> offered;
    const double width = starHelper::stageRef ? starHelper::stageRef->stageWidth() : AppConstants::DEVICE_WIDTH;
    for (const auto& icon : icons) {
        const auto at = PlayTrace::stageCentre(*icon);
        // The right edge is excluded, so an icon centred exactly there counts as off the page.
        if (at.x >= 0 && at.x < width) offered.push_back({icon->macrodisp, at});
    }
    if (backBtn) offered.push_back({"back", PlayTrace::stagePoint(*backBtn)});
    if (reportBtn) offered.push_back({"report", PlayTrace::stagePoint(*reportBtn)});
    pager->tracePage("map", offered);
}

void MacroLevelScreen_VC::iconsLeave() {
    for (std::size_t k = 0; k < icons.size(); ++k)
        MapDrawing::leaveIcon(icons[k], starHelper::getYPos(slotY(int(k))), topRow(int(k)), scope());
}

void MacroLevelScreen_VC::onIcon(const std::shared_ptr<MacroIconView>& icon) {
    if (left) return;
    if (icon->recommended) {
        auto progress = ApplicationFacade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
        const std::optional<std::string> reco = progress ? progress->getNextReco() : std::nullopt;
        // Without a recommendation the tap does nothing. The check comes before leave(), so the
        // map remains usable.
        if (!reco) return;
        leave();
        // The recommendation is split at its colons: "A:B:C" gives macroName "A" and microName
        // "B", and "A" alone leaves microName empty.
        const std::size_t colon = reco->find(':');
        AppConstants::macroName = reco->substr(0, colon);
        std::string level = colon == std::string::npos ? std::string() : reco->substr(colon + 1);
        AppConstants::microName = level.substr(0, level.find(':'));
        AppConstants::recoLevel = true;
        MvcHelper::registerMediator(LEVEL_LIST, NAME, true);
        return;
    }
    leave();
    // The choice is recorded before the event goes out, so whoever handles it can already read the
    // domain. The 0.55 delay leaves time for the icons to go.
    macroLevelPressed = icon;
    ProgressProxy::curMacroLevlName = icon->macroname;
    ProgressProxy::curMacroDispName = icon->macrodisp;
    iconsLeave();
    Juggler::main().delayedCall(0.55, [this] { dispatchEventWith(std::string(MACRO_LEVEL_PRESSED)); }, scope());
}

void MacroLevelScreen_VC::onBack() {
    if (left || !backReady) return;
    leave();
    iconsLeave();
    // The pop comes after leave(), which would otherwise end its tweens. Dropping the member
    // afterwards does not remove the button, because content still holds it as a child.
    FWHelper::addPopAnim(backBtn);
    backBtn.reset();
    engine::anim::TimerQueue::main()->delayedCall(600, [this] { dispatchEventWith(std::string(BACK_PRESSED)); }, scope());
}

void MacroLevelScreen_VC::onReport() {
    if (left) return;
    leave();
    // The report card opens when the pop calls back, not at the tap.
    FWHelper::addPopAnim(reportBtn, {scope(), [] {
                                         AppConstants::ReportFromScreen = 1;
                                         MvcHelper::registerMediator(REPORT_CARD, NAME);
                                     }});
    reportBtn.reset();
}

void MacroLevelScreen_VC::remove() {
    // leave() may have stopped the pager already, so stop() can run twice on the same pager.
    if (pager) pager->stop();
    removeFromParent(true);
}

namespace {
// The static pointer would keep the tapped icon alive after its view has gone, so it is emptied
// when the run state is reset.
[[maybe_unused]] const bool runReset = engine::core::RunState::add(
    "MacroLevelScreen_VC", engine::core::RunState::Depth::Game, [] { MacroLevelScreen_VC::macroLevelPressed.reset(); });
}  // namespace

}  // namespace zumora
