#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Scope.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "frame/PlayTrace.h"
#include "view/display/GestureHelper.h"

namespace zumora {

// What the domain map and the level list share: their background, header, title and paging.
class MapDrawing {
public:
    MapDrawing() = delete;
    static inline constexpr const char* ATLAS = "SplashScreenAssets";
    static inline constexpr const char* REPORT_ATLAS = "ReportCardAssets";

    // Takes the previous shared map background off wherever it is and makes a new one
    // ("gameBG", full screen), kept in AppConstants::macromicroBG.
    static std::shared_ptr<engine::display::DisplayObject> newBackground();
    // The header band; with a current player also the avatar, nickname, grade label and coin
    // badge. The level list's header differs a little (wider nickname box, no backing picture
    // under the universal edition's grade text). Returns the grade label (null without a player).
    static std::shared_ptr<engine::display::DisplayObjectContainer> addHeader(engine::display::DisplayObjectContainer& view,
                                                                             bool levelList, double coins);
    // The screen's title ("" in a platform mode), size 25 HD in "dimboFWHD".
    static std::shared_ptr<engine::display::TextField> addTitle(engine::display::DisplayObjectContainer& view,
                                                                const std::string& text);
    // An icon comes in: it starts 400 HD above its place (top row) or below it and, after the
    // delay, moves to its place in 0.5 s with a back-out ease, unless the screen is leaving.
    static void enterIcon(const std::shared_ptr<engine::display::DisplayObject>& icon, double y, bool topRow, double delay,
                          engine::anim::Scope& scope, const bool& leaving);
    // An icon leaves the same way it came, in 0.5 s with a back-in ease; its entry stops first.
    static void leaveIcon(const std::shared_ptr<engine::display::DisplayObject>& icon, double y, bool topRow,
                          engine::anim::Scope& scope);
    // The mastery shown for a fraction text: a non-number counts 0, and it is held to 0..1.
    static double mastery(const std::string& fraction);
};

// Pages of icons, one stage width apart in a layer: arrows, page dots and swipes move one page
// at a time, and nothing moves while a slide runs. With one page there is nothing of it.
class MapPager {
public:
    // remembered: the run-wide page of this map, kept in step; a page that does not exist
    // makes it the first.
    MapPager(engine::display::DisplayObjectContainer& view, std::shared_ptr<engine::display::DisplayObjectContainer> layer,
             int pages, int& remembered, engine::anim::Scope& scope);
    void next();
    void previous();
    // Stops answering arrows and swipes for good (the screen is leaving).
    void stop();

    // Called once the icons have come in, and again after each slide, while the map lives (the
    // screen trace tells its page then).
    std::function<void()> settled;
    // The time the icons take to come in.
    static inline constexpr double ENTRY_SECONDS = 1.0;

    // "HEAD page P of N | ... | previous @ x,y | next @ x,y": the page as the screen trace tells
    // it, with what the screen offers on it and the arrows that lead on.
    void tracePage(const std::string& head, std::vector<PlayTrace::Offer> offered) const;

    int curScreen = 0;
    int maxScreen = 0;
    bool swipeFlag = true;
    std::shared_ptr<engine::display::MovieClip> leftArrow, rightArrow;
    std::vector<std::shared_ptr<engine::display::MovieClip>> dots;

private:
    void slide(int step);
    void refresh();

    std::shared_ptr<engine::display::DisplayObjectContainer> layer;
    int& remembered;
    engine::anim::Scope& scope;
    std::shared_ptr<GestureHelper> gestures;
    bool stopped = false;
};

}  // namespace zumora
