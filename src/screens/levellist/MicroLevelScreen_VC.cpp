/*
 * Builds the level list from a JSON array and reports taps on it. create() makes the view and runs
 * build(), which turns each record into a MicroIconView, gives unlocked ones a touch listener and
 * hands the icon layer to a MapPager. A tap stores the icon in microLevelPressed and dispatches
 * MICROLEVEL_PRESSED, and the listener reads the icon from there. Once isLocked is set nothing
 * here clears it, so a view that has been locked stays deaf to taps until it is replaced.
 */
#include "screens/levellist/MicroLevelScreen_VC.h"

#include <cmath>

#include "frame/ApplicationFacade.h"
#include "maths/NumberText.h"
#include "model/AppConstants.h"
#include "model/ProgressProxy.h"
#include "services/backend/BackendHelper.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

using nlohmann::json;

namespace {

// Where record i stands (its top-left corner), in design points: two by two a page.
double slotX(int i) { return 200 + 370 * (i % 2) + 1024 * (i / 4); }
// Rows repeat on each page: records 0 and 1 stand at 150, 2 and 3 at 450, and record 4 is back at
// 150, with slotX moving it 1024 to the right.
double slotY(int i) { return 150 + 300 * ((i / 2) % 2); }
bool topRow(int i) { return (i / 2) % 2 == 0; }

}  // namespace

MicroIconView::MicroIconView(const json& record) {
    auto name = record.find("name");
    microname = name == record.end() ? "" : BackendHelper::recordText(*name);
    // A missing status is compared as an empty string. Both sides are json values, so a status of
    // an unrelated type is simply unequal and leaves the level locked instead of throwing.
    unlocked = record.value("lockStatus", json("")) == json(ProgressProxy::UNLOCKED);
    microBtn = std::make_shared<engine::display::DisplayObjectContainer>();
    auto background = starHelper::getImage("MicroIcon0000", MapDrawing::ATLAS);
    microBtn->addChild(background);
    if (unlocked) {
        const bool hosted = AppConstants::isHosted();
        domainTxt = hosted ? starHelper::getTextField(220, 50, microname, 40) : starHelper::getTextField(220, 90, microname, 18);
        domainTxt->setX(starHelper::getHDXPos(130));
        domainTxt->setY(starHelper::getHDYPos(60) + (hosted ? starHelper::getHDYPos(7) : 0));
        microBtn->addChild(domainTxt);
        auto bar = std::make_shared<engine::display::DisplayObjectContainer>();
        auto part = [&bar](const char* texture, double x, double y) {
            auto image = starHelper::getImage(texture, MapDrawing::ATLAS);
            image->setX(starHelper::getHDXPos(x));
            image->setY(starHelper::getHDYPos(y));
            bar->addChild(image);
            return image;
        };
        // Children draw in the order added, so the fill has to go in between the bar and its
        // cover.
        part("microBar0000", -8, 15);
        fill = part("microFill0000", -6, 17);
        part("microCover0000", -8, 15);
        // A score of 0.75 fills the bar; near full (above 0.95 of it) shows whole and green.
        const double score = BackendHelper::recordNumber(record.value("score", json(0)));
        // A score of 0.6 gives 0.6 / 0.75 = 0.8 of the width, and 0.72 gives 0.96, which snaps to
        // 1. Negative and non-finite scores become 0, so the fill can't be mirrored or get an
        // invalid scale.
        double f = std::isfinite(score) ? std::max(0.0, score / 0.75) : 0;
        if (f > 0.95) {
            f = 1;
            fill->setColor(0x90CC65);
        }
        // Multiplied into the scale the image already has, so that f is a share of its full drawn
        // width.
        fill->setScaleX(f * fill->scaleX());
        bar->setX(starHelper::getHDXPos(20));
        bar->setY(starHelper::getHDYPos(120));
        microBtn->addChild(bar);
    } else {
        auto lock = starHelper::getImage("lock0000", MapDrawing::ATLAS);
        starHelper::setPivot(lock);
        lock->setX(background->width() / 2);
        lock->setY(background->height() / 2);
        microBtn->addChild(lock);
    }
    addChild(microBtn);
}

// The constructor is private, which is why make_shared can't be used, and a caller only ever
// receives a list that is already built.
std::shared_ptr<MicroLevelScreen_VC> MicroLevelScreen_VC::create(const json& records) {
    std::shared_ptr<MicroLevelScreen_VC> view(new MicroLevelScreen_VC());
    view->build(records);
    return view;
}

void MicroLevelScreen_VC::build(const json& records) {
    iconLayer = std::make_shared<engine::display::DisplayObjectContainer>();
    addChild(iconLayer);
    // Anything other than an array counts as an empty list: no icons, one page, and still the
    // header and title.
    const int n = records.is_array() ? int(records.size()) : 0;
    for (int i = 0; i < n; ++i) {
        auto icon = std::make_shared<MicroIconView>(records[std::size_t(i)]);
        icon->setX(starHelper::getXPos(slotX(i)));
        iconLayer->addChild(icon);
        icons.push_back(icon);
        if (icon->unlocked)
            StarEventHelper::addTouchEventListener(icon, StarEventHelper::BUTTON, {scope(), [this, icon](engine::display::TouchEvent&) {
                                                       if (isLocked) return;
                                                       // Stored before the dispatch, because the event
                                                       // itself doesn't say which icon was tapped.
                                                       microLevelPressed = icon;
                                                       dispatchEventWith(std::string(MICROLEVEL_PRESSED));
                                                   }});
        // The last factor restarts on each page: records 0 to 3 pass 0, 0.1, 0.2 and 0.3, and
        // record 4 passes 0 again.
        MapDrawing::enterIcon(icon, starHelper::getYPos(slotY(i)), topRow(i), 0.1 * (i % 4), scope(), isLocked);
    }
    // Paging only with more than four levels.
    const int pages = n > 4 ? int(std::ceil(n / 4.0)) : 1;
    pager = std::make_unique<MapPager>(*this, iconLayer, pages, AppConstants::curMicroScreen, scope());
    pager->settled = [this] {
        // The levels on the page showing, by name; a locked one says so.
        std::vector<PlayTrace::Offer> offered;
        const double width = starHelper::stageRef ? starHelper::stageRef->stageWidth() : AppConstants::DEVICE_WIDTH;
        for (const auto& icon : icons) {
            // Pages lie side by side, so an icon belongs to the page showing when its centre is
            // within the stage width.
            const auto at = PlayTrace::stageCentre(*icon);
            if (at.x >= 0 && at.x < width) offered.push_back({icon->microname + (icon->unlocked ? "" : " (locked)"), at});
        }
        pager->tracePage("levels", offered);
    };
    auto progress = ApplicationFacade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
    MapDrawing::addHeader(*this, true, progress ? progress->getGlobalCoins() : 0.0);
    MapDrawing::addTitle(*this, ProgressProxy::curMacroDispName);
}

// Also called by iconsLeave() and remove(), so it may run several times on one view. The listeners
// stay attached; their handler returns early on isLocked.
void MicroLevelScreen_VC::lock() {
    isLocked = true;
    if (pager) pager->stop();
}

void MicroLevelScreen_VC::iconsLeave() {
    lock();
    // Uses the same slotY and topRow as the entrance in build(), so a change to the layout reaches
    // both.
    for (std::size_t i = 0; i < icons.size(); ++i)
        MapDrawing::leaveIcon(icons[i], starHelper::getYPos(slotY(int(i))), topRow(int(i)), scope());
}

void MicroLevelScreen_VC::remove() {
    lock();
    removeFromParent(true);
}

}  // namespace zumora
