/*
 * Formats times, places values on the number line, does display chores, runs timed effects and
 * clears the app on exit. The time functions and getPixelOf keep nothing between calls, whereas
 * the effects hold pending timers, callbacks and coins in one EffectSlots record between frames.
 * Both exits remove the screens, cancel the effects and empty the displays in that order; ExitGame
 * removes the models before that and deals with sounds, assets and host listeners after it. The
 * run reset at the end cancels the effects too, so that the next run starts with an empty record.
 */
#include "frame/FWHelper.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "model/AppConstants.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "maths/LevelXml.h"
#include "maths/NumberConverter.h"
#include "maths/questions/QuestionVO.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {

// Days since 1970-01-01 to civil date (proleptic Gregorian), so years far from now and
// negative stamps format without the C library's time_t limits.
void civilFromDays(long long z, long long& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 1 March of year 0: a counted year then ends with its leap day, and January
    // and February belong to the year before.
    z += 719468;
    // Plain division rounds toward zero, so 146096 is taken off negative values first: a shifted z
    // of -1 falls in era -1, with doe 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For 2000-02-29, day 11016, doe is 146096,
    // the last of its era, and (146096 - 100 + 4 - 1) / 365 gives 399; without the last term it
    // would be 400, a year too far.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    year = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March on take 153 days, so this fraction finds the month, March being 0:
    // doy 365 gives (1825 + 2) / 153 = 11, which is February, and the next line gives day 29.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++year;
}

}  // namespace

std::string FWHelper::getTimeStamp() {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::floor(engine::core::Clock::current().epochMs()));
    return text;
}

FWHelper::Date FWHelper::getGMTTimeStamp() { return Date{engine::core::Clock::current().epochMs()}; }

std::optional<std::string> FWHelper::getISODate(std::optional<Date> date) {
    if (!date) return std::nullopt;
    return isoText(date->epochMs);
}

std::string FWHelper::isoText(double epochMs) {
    long long total = static_cast<long long>(std::floor(epochMs));
    // Rounds down before 1970 as well: -86400001 gives day -2 with 86399999 ms left, so the time
    // of day is never negative.
    long long days = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
    long long msOfDay = total - days * 86400000;
    long long year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    // From here plain division splits the day: 32703007 ms gives 9 hours, 5 minutes, 3 seconds and
    // 7 ms, printed as 09:05:03.007.
    int hours = static_cast<int>(msOfDay / 3600000);
    int minutes = static_cast<int>(msOfDay / 60000 % 60);
    int seconds = static_cast<int>(msOfDay / 1000 % 60);
    int millis = static_cast<int>(msOfDay % 1000);
    char text[64];
    if (millis != 0) {
        std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02d:%02d:%02d.%03dZ", year, month, day, hours, minutes,
                      seconds, millis);
    } else {
        std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02d:%02d:%02dZ", year, month, day, hours, minutes,
                      seconds);
    }
    return text;
}

std::string FWHelper::dateText(Date date) {
    // English names and the offset written by hand: the text goes to the records as is,
    // whatever the machine's locale, and "%z" would need more room than a short buffer.
    static constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Rounds down, so -500 ms becomes second -1; a bare cast would give 0, which in UTC is already
    // the next day.
    std::time_t seconds = static_cast<std::time_t>(std::floor(date.epochMs / 1000));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return "Thu Jan 1 00:00:00 GMT+0000 1970";
    long offsetMinutes = local.tm_gmtoff / 60;
    char sign = offsetMinutes < 0 ? '-' : '+';
    long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[96];
    // The modulo keeps both table indexes in range whatever the fields hold. tm_year counts from
    // 1900 and is widened before the addition, so a very large year cannot overflow int.
    std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %lld", WEEKDAYS[(local.tm_wday % 7 + 7) % 7],
                  MONTHS[(local.tm_mon % 12 + 12) % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                  magnitude / 60 % 100, magnitude % 60, static_cast<long long>(local.tm_year) + 1900);
    return text;
}

std::string FWHelper::getCurDate() { return localDateText(engine::core::Clock::current().epochMs()); }

std::string FWHelper::localDateText(double epochMs) {
    std::time_t seconds = static_cast<std::time_t>(std::floor(epochMs / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_mon counts from 0 and tm_year from 1900, so April 2026 is held as 3 and 126.
    return std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_year + 1900);
}

double FWHelper::getPixelOf(std::string_view value, const QuestionVO& question) {
    double left = LevelXml::toNumber(question.leftEndPoint);
    double right = LevelXml::toNumber(question.rightEndPoint);
    double v = NumberConverter::stringToDec(value);
    double start = starHelper::getHDXPos(AppConstants::LEFT_FLAG_POINT.x);
    // Ends or a value that are not finite numbers would give a meaningless place, and equal ends
    // would divide by zero, so these are logged and put at the left flag.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(v) || left == right) {
        engine::core::Trace::log("numberline", "no position for \"" + std::string(value) + "\" on a line from " +
                                                   question.leftEndPoint + " to " + question.rightEndPoint);
        return start;
    }
    return start + (v - left) / (right - left) * starHelper::getHDXPos(AppConstants::FLAG_DISTANCE);
}

// Judges the spelling, not the value: 2.0 and 3/4 are refused, and text with neither a point nor a
// slash passes, the empty text included.
bool FWHelper::isInteger(std::string_view text) {
    return text.find('.') == std::string_view::npos && text.find('/') == std::string_view::npos;
}

}  // namespace zumora

// ---- display chores, effects and exits ----

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/DisplayBootstrap.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "view/sound/MusicHelper.h"
#include "view/sound/SoundHelper.h"
#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "engine/core/RunState.h"

namespace zumora {

using engine::anim::Property;

namespace {

engine::anim::Juggler& clock() { return engine::anim::Juggler::main(); }

// What the effects leave pending between frames: the pop burst on screen, the timer of the
// pop that showed it and the callback the next firing pop timer runs; the coin callback shared
// by every flying coin, the coins still flying; the red flash's timer.
struct EffectSlots {
    std::shared_ptr<engine::display::MovieClip> burst;
    std::shared_ptr<engine::anim::Timer> popTimer;
    FWHelper::Callback popCallback;
    FWHelper::Callback coinCallback;
    std::vector<std::weak_ptr<engine::display::Image>> coins;
    std::shared_ptr<engine::anim::Timer> tintTimer;
};

// One record shared by the effects, built on first use; the pop timer and landing coins ask for it
// again when they fire, so they see the latest values.
EffectSlots& effects() {
    static EffectSlots slots;
    return slots;
}

// Can be null; callers then skip adding the picture, while timers and callbacks go on as usual.
std::shared_ptr<engine::display::DisplayObjectContainer> gpuStage() { return starHelper::stageRef; }

// Every screen the registry knows that is registered now, in the order the classes joined;
// a name that is not registered is passed over. A screen added to the game is removed by the
// exits without anyone keeping a second list of names.
void removeScreens() {
    for (const std::string& screen : ScreenRegistry::screenNames()) MvcHelper::removeMediator(screen);
}

}  // namespace

void FWHelper::remove(const DisplayObjectPtr& object, const ContainerPtr& parent) {
    if (!object) return;
    ContainerPtr from = parent ? parent : object->parent();
    if (from && object->parent() == from) from->removeChild(object);
}

void FWHelper::removeAll(ContainerPtr container) {
    if (!container) container = AppConstants::stageRef;
    if (!container) return;
    while (container->numChildren() > 0) container->removeChildAt(0);
}

void FWHelper::resizeMe(const DisplayObjectPtr& object, double width, double height, bool keepProportions) {
    if (!object) return;
    if (height == 0) height = width;
    object->setWidth(width);
    object->setHeight(height);
    if (keepProportions) object->setScale(std::min(object->scaleX(), object->scaleY()));
}

void FWHelper::fadeIn(const DisplayObjectPtr& object, double duration, Callback callback) {
    if (!object) return;
    object->setAlpha(0);
    auto tween = clock().tween(object, duration);
    tween->animate(Property::ALPHA, 1);
    if (callback) tween->onComplete([callback] { callback(); });
}

void FWHelper::scaleUp(const DisplayObjectPtr& object, double endX, double endY, double duration, double startX,
                       double startY, Callback callback) {
    if (!object) return;
    object->setScaleX(startX);
    object->setScaleY(startY);
    auto tween = clock().tween(object, duration, engine::anim::Easing::backOut);
    tween->animate(Property::SCALE_X, endX).animate(Property::SCALE_Y, endY);
    if (callback) tween->onComplete([callback] { callback(); });
}

void FWHelper::scaleUpDwn(const DisplayObjectPtr& object, double peakX, double peakY, double upTime, double downTime,
                          double holdTime, double baseX, double baseY, Callback callback) {
    if (!object) return;
    object->setScaleX(baseX);
    object->setScaleY(baseY);
    std::weak_ptr<engine::display::DisplayObject> weak = object;
    auto down = [weak, baseX, baseY, downTime, holdTime, callback] {
        auto target = weak.lock();
        if (!target) return;
        auto back = clock().tween(target, downTime, engine::anim::Easing::backOut);
        // The hold is a delay before the way back, so the callback comes after upTime, holdTime
        // and downTime together.
        back->delay(holdTime).animate(Property::SCALE_X, baseX).animate(Property::SCALE_Y, baseY);
        if (callback) back->onComplete([callback] { callback(); });
    };
    clock()
        .tween(object, upTime, engine::anim::Easing::backOut)
        ->animate(Property::SCALE_X, peakX)
        .animate(Property::SCALE_Y, peakY)
        .onComplete(down);
}

void FWHelper::addPopAnim(const DisplayObjectPtr& object, Callback callback, double xoff, double yoff) {
    EffectSlots& slots = effects();
    if (object) {
        SoundHelper::play(SoundHelper::POP);
        if (slots.burst) starHelper::remove(slots.burst);
        if (slots.popTimer) slots.popTimer->stop();  // the older pop's callback is replaced, never run twice
        std::string atlas = AppConstants::isHosted() ? "SplashScreenAssets" : "preLoad4";
        auto burst = starHelper::getAnimation("popMC", atlas, 30);
        burst->setLoop(false);
        starHelper::setPivot(burst);
        burst->setX(object->x() + xoff);
        burst->setY(object->y() + yoff);
        if (auto stage = gpuStage()) stage->addChild(burst);
        starHelper::remove(object);
        slots.burst = burst;
        std::weak_ptr<engine::display::MovieClip> own = burst;
        slots.popTimer = engine::anim::TimerQueue::main()->delayedCall(200, [own] {
            EffectSlots& now = effects();
            // Each timer takes away only its own burst, and only while it is still current.
            if (auto mine = own.lock(); mine && mine == now.burst) {
                starHelper::remove(mine);
                now.burst.reset();
            }
            // Timer and callback leave the slots before the callback runs, because it may itself
            // start a new pop and fill them.
            now.popTimer.reset();
            auto run = std::exchange(now.popCallback, {});
            run();
        });
    }
    // Set last and on both paths: without an object it only swaps the callback that a pending
    // timer will run.
    slots.popCallback = std::move(callback);
}

void FWHelper::addCoinAnimtion(double x, double y, std::optional<std::pair<double, double>> target, Callback callback) {
    auto coin = starHelper::getImage("scoreCoin0000", "SplashScreenAssets");
    starHelper::setPivot(coin);
    coin->setX(x);
    coin->setY(y - starHelper::getYPos(50));
    if (auto stage = gpuStage()) stage->addChild(coin);
    auto [tx, ty] = target.value_or(std::make_pair(starHelper::getXPos(860), starHelper::getYPos(60)));
    double seconds = std::hypot(tx - x, ty - y) / starHelper::getHDXPos(2100);
    EffectSlots& slots = effects();
    // One slot serves the coins in flight: a new coin's callback, even an empty one, replaces the
    // one that earlier coins would have run on landing.
    slots.coinCallback = std::move(callback);
    std::weak_ptr<engine::display::Image> weak = coin;
    std::erase_if(slots.coins, [](const auto& c) { return c.expired(); });
    slots.coins.push_back(weak);
    clock().tween(coin, seconds)->animate(Property::X, tx).animate(Property::Y, ty).onComplete([weak] {
        if (auto arrived = weak.lock()) starHelper::remove(arrived);
        SoundHelper::play(SoundHelper::COIN);
        auto run = effects().coinCallback;  // the latest call's callback, as one shared slot
        run();
    });
}

void FWHelper::addRedTint(double durationMs) {
    // The picture is kept and shown again by later flashes; a new one is made only when there is
    // none or it was disposed.
    if (!redTint || redTint->isDisposed()) redTint = starHelper::getImage("redTint");
    if (auto stage = gpuStage()) stage->addChild(redTint);
    if (durationMs == 0) return;
    std::weak_ptr<engine::display::DisplayObject> weak = redTint;
    effects().tintTimer = engine::anim::TimerQueue::main()->delayedCall(durationMs, [weak] {
        if (auto tint = weak.lock()) tint->removeFromParent();
    });
}

void FWHelper::cancelEffects() {
    EffectSlots& slots = effects();
    if (slots.popTimer) slots.popTimer->stop();
    if (slots.burst) starHelper::remove(slots.burst);
    if (slots.tintTimer) slots.tintTimer->stop();
    if (redTint) redTint->removeFromParent();
    for (const auto& weak : slots.coins) {
        if (auto coin = weak.lock()) {
            // Stops the flight first, so that a removed coin does not land later with its sound.
            engine::anim::Juggler::killEverywhere(engine::anim::OwnerRef(coin));
            starHelper::remove(coin);
        }
    }
    // Clearing the record also drops the waiting callbacks and the list of coins; the red picture
    // is kept for the next flash.
    slots = EffectSlots{};
}

// Screens go first, so an effect that a screen starts while being removed is still cancelled, and
// what is left on the displays is swept last.
void FWHelper::ExitPlatform() {
    removeScreens();
    cancelEffects();
    removeAll(AppConstants::stageRef);
    starHelper::removeAll();
}

void FWHelper::ExitGame() {
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.removeProxy(ProgressProxy::NAME);
    facade.removeProxy(LevelProxy::NAME);
    removeScreens();
    cancelEffects();
    removeAll(AppConstants::stageRef);
    starHelper::removeAll();
    SoundHelper::pauseAll();
    MusicHelper::pauseAll();
    // Sweeps the classic root again, so nothing added to it since the first sweep is left there
    // when the assets are freed.
    removeAll(AppConstants::stageRef);
    Assets::disposeAll();
    starHelper::removeAll();
    // Only what the game itself attached: the host's own listeners stay.
    DisplayBootstrap::dropHostListeners();
    // Sent last, so a listener finds the game already cleared; without a classic stage no event is
    // sent.
    if (AppConstants::stage) AppConstants::stage->dispatchEventWith("onComplete");
}

namespace {
// No effect of one run, and no callback waiting on it, reaches the next.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("FWHelper", engine::core::RunState::Depth::Game, [] {
        // Needs redTint to take the picture off, so the pointer is let go only afterwards.
        FWHelper::cancelEffects();
        FWHelper::redTint.reset();
    });
}  // namespace

}  // namespace zumora
