/*
 * Draws the parts that the two map screens have in common and runs their paging. The MapDrawing
 * functions build or animate display objects for the caller and keep nothing, apart from the
 * background stored in AppConstants. MapPager owns the page number: arrows and swipes lead through
 * next() or previous() to slide(), which moves the layer and redraws the markers, and the end of
 * the tween allows the next move and calls settled. The pager holds references to the caller's
 * page variable and scope, so both must outlive it.
 */
#include "screens/shared/MapDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "maths/EvaluateResult.h"
#include "maths/NumberText.h"
#include "model/AppConstants.h"
#include "model/SessionConstants.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

using engine::display::DisplayObjectContainer;

namespace {

void placeAt(const std::shared_ptr<engine::display::DisplayObject>& object, double x, double y) {
    object->setX(starHelper::getXPos(x));
    object->setY(starHelper::getYPos(y));
}

}  // namespace

std::shared_ptr<engine::display::DisplayObject> MapDrawing::newBackground() {
    // The old picture comes off before the pointer is overwritten, as afterwards this shared
    // pointer would no longer lead to it. The new one is only returned; adding it to a view is
    // left to the caller.
    if (AppConstants::macromicroBG) AppConstants::macromicroBG->removeFromParent(true);
    auto background = starHelper::getImage("gameBG");
    background->setWidth(AppConstants::DEVICE_WIDTH);
    background->setHeight(AppConstants::DEVICE_HEIGHT);
    AppConstants::macromicroBG = background;
    return background;
}

std::shared_ptr<DisplayObjectContainer> MapDrawing::addHeader(DisplayObjectContainer& view, bool levelList, double coins) {
    auto band = std::make_shared<engine::display::Quad>(starHelper::getXPos(1024), starHelper::getYPos(100), 0x000000);
    band->setAlpha(0.1);
    view.addChild(band);
    auto line = std::make_shared<engine::display::Quad>(starHelper::getXPos(1024), 1, 0xFFFFFF);
    line->setY(starHelper::getYPos(100));
    line->setAlpha(0.55);
    view.addChild(line);
    const int user = AppConstants::curUser;
    if (user != 1 && user != 2) return nullptr;

    const std::string& ratio = AppConstants::aspectRatio;
    // On 16X9 the nickname moves 10 to the left and the grade label 20, on 3X2 the same distances
    // to the right, and on both the avatar, nickname and coin badge rise by 10. Other ratios keep
    // the plain positions.
    const double wide = ratio == "16X9" ? -1 : ratio == "3X2" ? 1 : 0;  // the shift's direction
    const double up = wide != 0 ? 10 : 0;

    auto avatar = starHelper::getImage(user == 1 ? "user10002" : "user10003", ATLAS);
    // Multiplies the scale the image came with, so a scale already set by getImage() is kept.
    avatar->setScale(0.8 * avatar->scaleX());
    avatar->setY(-up);
    view.addChild(avatar);

    auto nickname = starHelper::getTextField(levelList ? 1024 : 300, levelList ? 70 : 40,
                                             user == 1 ? AppConstants::user1 : AppConstants::user2, 18);
    nickname->setHAlign(engine::gfx::HAlign::Left);
    starHelper::setPivot(nickname, 0, 0);
    nickname->setX(starHelper::getXPos(108) + 10 * wide);
    nickname->setY(starHelper::getYPos(levelList ? 0 : 10) - up);
    view.addChild(nickname);

    auto grade = std::make_shared<DisplayObjectContainer>();
    const bool bare = levelList && AppConstants::isUniversal;
    // Created even when it is not shown, because its height places the grade text and the whole
    // label below.
    auto pill = starHelper::getImage("GradeOverlay0000", REPORT_ATLAS);
    if (!bare) grade->addChild(pill);
    // The text's box centred on the picture's height, its left edge a little inside it.
    auto gradeText = starHelper::getTextField(150, 70, "Grade " + SessionConstants::GRADE, 15);
    gradeText->setHAlign(engine::gfx::HAlign::Left);
    // Adding the pivot cancels the field's own offset, so its left edge lands 5 or 10 HD units
    // inside the label.
    gradeText->setX(gradeText->pivotX() + starHelper::getHDXPos(bare ? 5 : 10));
    gradeText->setY(pill->height() / 2);
    grade->addChild(gradeText);
    grade->setX(starHelper::getXPos(185) + 20 * wide);
    // Half the picture's height is taken off so that its middle, not its top, sits at design
    // height 70.
    grade->setY(starHelper::getYPos(70) - pill->height() / 2);
    view.addChild(grade);

    auto badge = std::make_shared<DisplayObjectContainer>();
    badge->addChild(starHelper::getImage("coinsOverlay0000", REPORT_ATLAS));
    auto coinText = starHelper::getTextField(90, 40, NumberText::shortest(coins), 25);
    coinText->setX(starHelper::getHDXPos(levelList ? 90 : 96));
    coinText->setY(starHelper::getHDYPos(32));
    badge->addChild(coinText);
    badge->setX(starHelper::getXPos(820));
    badge->setY(starHelper::getYPos(25) - up);
    view.addChild(badge);
    return grade;
}

std::shared_ptr<engine::display::TextField> MapDrawing::addTitle(DisplayObjectContainer& view, const std::string& text) {
    // In hosted mode the field is still made and returned, just empty, so callers need no null
    // test. It ignores touches, since its box of 400 by 100 is larger than most texts in it.
    auto title = starHelper::getTextField(400, 100, AppConstants::isHosted() ? "" : text, 25, "dimboFWHD");
    title->setTouchable(false);
    placeAt(title, 520, 58.45);
    view.addChild(title);
    return title;
}

void MapDrawing::enterIcon(const std::shared_ptr<engine::display::DisplayObject>& icon, double y, bool topRow, double delay,
                         engine::anim::Scope& scope, const bool& leaving) {
    icon->setY(y + (topRow ? -1 : 1) * starHelper::getHDYPos(400));
    // The delayed call holds the icon weakly, so an icon dropped during the wait is not kept alive
    // by it. The flag is captured by reference and read when the call fires, so the caller's
    // variable must live as long as the scope.
    std::weak_ptr<engine::display::DisplayObject> weak = icon;
    engine::anim::Juggler::main().delayedCall(
        delay,
        [weak, y, &scope, &leaving] {
            auto shown = weak.lock();
            if (!shown || leaving) return;
            engine::anim::Juggler::main().tween(shown, 0.5, &engine::anim::Easing::backOut)->animate(engine::anim::Property::Y, y).tieTo(scope);
        },
        scope);
}

void MapDrawing::leaveIcon(const std::shared_ptr<engine::display::DisplayObject>& icon, double y, bool topRow,
                         engine::anim::Scope& scope) {
    // Stops a running entry so that two tweens do not both drive Y. An entry still waiting for its
    // delay is held back by the leaving flag in enterIcon(), so the caller sets that flag as well.
    engine::anim::Juggler::main().killTweensOf(icon);
    engine::anim::Juggler::main()
        .tween(icon, 0.5, &engine::anim::Easing::backIn)
        ->animate(engine::anim::Property::Y, y + (topRow ? -1 : 1) * starHelper::getHDYPos(400))
        .tieTo(scope);
}

double MapDrawing::mastery(const std::string& fraction) {
    const double v = EvaluateResult::eval(fraction);
    // This test must come before the clamp, which would pass NaN through and turn infinity into 1.
    // Finite values are held to the range: 1.25 gives 1 and -0.2 gives 0.
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, 0.0, 1.0);
}

MapPager::MapPager(DisplayObjectContainer& view, std::shared_ptr<DisplayObjectContainer> layer, int pages, int& remembered,
                   engine::anim::Scope& scope)
    : layer(std::move(layer)), remembered(remembered), scope(scope) {
    // Three pages give a last index of 2, so a remembered 5 falls back to 0. Zero pages count like
    // one.
    maxScreen = std::max(0, pages - 1);
    if (remembered < 0 || remembered > maxScreen) remembered = 0;
    curScreen = remembered;
    this->layer->setX(-curScreen * AppConstants::DEVICE_WIDTH);
    engine::anim::Juggler::main().delayedCall(
        ENTRY_SECONDS,
        [this] {
            // settled is looked up when the call fires, so the owner can assign it after
            // construction. The callback captures this, so the pager must stay at its address
            // while the scope lives.
            if (settled && !stopped) settled();
        },
        scope);
    // With a single page the arrows, dots and gestures stay empty; refresh() and tracePage() rely
    // on null arrows to tell.
    if (pages <= 1) return;

    leftArrow = starHelper::getAnimation("leftMove", MapDrawing::ATLAS, 30, false);
    rightArrow = starHelper::getAnimation("rightMove", MapDrawing::ATLAS, 30, false);
    for (auto& [arrow, x] : {std::pair{leftArrow, 80.0}, std::pair{rightArrow, 920.0}}) {
        starHelper::setPivot(arrow);
        placeAt(arrow, x, 350);
        view.addChild(arrow);
    }
    StarEventHelper::addTouchEventListener(leftArrow, StarEventHelper::ENDED, {scope, [this](engine::display::TouchEvent&) { previous(); }});
    StarEventHelper::addTouchEventListener(rightArrow, StarEventHelper::ENDED, {scope, [this](engine::display::TouchEvent&) { next(); }});
    const double gap = starHelper::getHDXPos(40);
    // Centres the row of dots on design x 512: with three pages the first dot lies one gap to the
    // left of it, with four pages one and a half.
    const double first = starHelper::getXPos(512) - gap * (pages - 1) / 2;
    for (int i = 0; i < pages; ++i) {
        auto dot = starHelper::getAnimation("microPlaceHolder", MapDrawing::ATLAS, 30, false);
        starHelper::setPivot(dot);
        dot->setX(first + gap * i);
        dot->setY(starHelper::getYPos(700));
        view.addChild(dot);
        dots.push_back(dot);
    }
    gestures = GestureHelper::create();
    // Swipes are watched on the whole stage, not on the layer, so the helper is released when the
    // scope ends, or earlier by stop(). Swiping left leads on to the next page.
    if (auto stage = starHelper::stageRef) gestures->addSwipeGesture(stage, GestureHelper::SWIPE_LEFT);
    gestures->addEventListener(std::string(GestureHelper::SWIPE_LEFT), scope, [this](engine::display::Event&) { next(); });
    gestures->addEventListener(std::string(GestureHelper::SWIPE_RIGHT), scope, [this](engine::display::Event&) { previous(); });
    scope.onEnd([this] { gestures.reset(); });
    refresh();
}

void MapPager::tracePage(const std::string& head, std::vector<PlayTrace::Offer> offered) const {
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    // An arrow is offered only where a page lies beyond it, although both stay on screen. The page
    // number is told from 1, while curScreen counts from 0.
    if (leftArrow && curScreen > 0) offered.push_back({"previous", PlayTrace::stagePoint(*leftArrow)});
    if (rightArrow && curScreen < maxScreen) offered.push_back({"next", PlayTrace::stagePoint(*rightArrow)});
    trace->offers(head + " page " + std::to_string(curScreen + 1) + " of " + std::to_string(maxScreen + 1), offered);
}

void MapPager::next() {
    // The bounds are checked here and in previous(); slide() itself trusts its step to lead to an
    // existing page.
    if (curScreen < maxScreen) slide(1);
}

void MapPager::previous() {
    if (curScreen > 0) slide(-1);
}

void MapPager::stop() {
    // A slide already running still finishes its movement, but this flag keeps it from calling
    // settled.
    stopped = true;
    gestures.reset();
}

void MapPager::slide(int step) {
    // A request during a slide is dropped, not queued; the flag is raised again when the tween
    // completes.
    if (!swipeFlag || stopped) return;
    swipeFlag = false;
    curScreen += step;
    // Writes through the reference into the caller's variable, which equals curScreen since the
    // constructor, so a new pager opens on the same page.
    remembered += step;
    // The target comes from the page number, not from the layer's present x, so errors cannot add
    // up over many slides.
    engine::anim::Juggler::main()
        .tween(layer, 0.4)
        ->animate(engine::anim::Property::X, -curScreen * AppConstants::DEVICE_WIDTH)
        .onComplete([this] {
            swipeFlag = true;
            if (settled && !stopped) settled();
        })
        .tieTo(scope);
    // The arrows and dots show the new page as the slide starts, not when it ends.
    refresh();
}

void MapPager::refresh() {
    if (!leftArrow) return;
    // Frame 1 marks an arrow with no page beyond it; for the dots, frame 0 marks the current page
    // and frame 1 the others.
    leftArrow->setCurrentFrame(curScreen == 0 ? 1 : 0);
    rightArrow->setCurrentFrame(curScreen == maxScreen ? 1 : 0);
    for (int i = 0; i < int(dots.size()); ++i) dots[std::size_t(i)]->setCurrentFrame(i == curScreen ? 0 : 1);
}

}  // namespace zumora
