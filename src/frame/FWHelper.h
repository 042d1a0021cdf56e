#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/OwnedCall.h"

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace engine::display

namespace zumora {

class QuestionVO;

// The small effects and chores the screens, mechanics and records share: detaching display
// objects, fades and scale pulses, the pop burst, the flying coin, the red flash, time texts of
// the records, array copies, and the two exits that clear the app.
class FWHelper {
public:
    FWHelper() = delete;

    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using ContainerPtr = std::shared_ptr<engine::display::DisplayObjectContainer>;
    // A callback with its owner (a screen's scope): it does nothing once the screen is gone.
    using Callback = engine::anim::OwnedCall<void()>;

    // Takes the object out of the parent (its own when none is given) when it is a child
    // there; it is not disposed.
    static void remove(const DisplayObjectPtr& object, const ContainerPtr& parent = nullptr);
    // Takes every child out of a classic container (the classic root when none); not disposed.
    static void removeAll(ContainerPtr container = nullptr);
    // Fits the object into width x height (height 0: width); with proportions kept both scales
    // become the smaller one.
    static void resizeMe(const DisplayObjectPtr& object, double width, double height = 0, bool keepProportions = true);

    // Alpha 0 to 1 over the duration, then the callback.
    static void fadeIn(const DisplayObjectPtr& object, double duration = 0.4, Callback callback = {});
    // From the start scale to the end scale with back-out easing, then the callback.
    static void scaleUp(const DisplayObjectPtr& object, double endX = 1.1, double endY = 1.1, double duration = 0.3,
                        double startX = 1, double startY = 1, Callback callback = {});
    // Base to peak, held, back to base, each with back-out easing, then the callback.
    static void scaleUpDwn(const DisplayObjectPtr& object, double peakX = 1.2, double peakY = 1.2, double upTime = 0.3,
                           double downTime = 0.3, double holdTime = 0, double baseX = 1, double baseY = 1,
                           Callback callback = {});

    // The pop burst: plays the pop, disposes the object and shows the burst at its place plus
    // the offsets; 200 ms later the burst goes and the callback runs. A newer pop replaces the
    // burst and the callback of an older one, so the latest callback runs exactly once, at its
    // own timer. Without an object only the callback is kept. A callback whose owner has gone
    // is dropped with it.
    static void addPopAnim(const DisplayObjectPtr& object, Callback callback = {}, double xoff = 0, double yoff = 0);
    // A coin flying from the stage point to the target (the score counter when none) at 2100
    // stage units per second (twice in "4X3HD"); on arrival the coin sound and the latest
    // coin callback.
    static void addCoinAnimtion(double x, double y, std::optional<std::pair<double, double>> target = std::nullopt,
                                Callback callback = {});
    // The red flash of a wrong answer: the red picture on top, off again after duration ms.
    static void addRedTint(double durationMs = 300);
    // The red picture the flash shows (the feedback screen sets it; made from "redTint" when none).
    static inline DisplayObjectPtr redTint;

    // Ends every effect still under way: the burst, the flying coins and the red flash go, and
    // the pop and coin callbacks are dropped, so nothing of them runs later.
    static void cancelEffects();

    // Clears the app before the side game takes the screen: the screens are removed, the
    // effects cancelled and both displays emptied; models, sounds and assets stay.
    static void ExitPlatform();
    // Ends hosted play: models and screens removed, effects cancelled, both displays emptied, sounds paused,
    // assets freed, the listeners the game attached to the host's display dropped, and
    // "onComplete" dispatched on the classic stage for the host.
    static void ExitGame();

    // A date and time: milliseconds since 1970-01-01 00:00 UTC.
    struct Date {
        double epochMs = 0;
    };

    // Now, in milliseconds since 1970 UTC, as decimal text.
    static std::string getTimeStamp();
    // Now as a date value, which the records format with getISODate.
    static Date getGMTTimeStamp();
    // ISO 8601 UTC text ("2026-04-07T09:05:03Z", ".007" before the Z when the milliseconds
    // are not 0); none for none.
    static std::optional<std::string> getISODate(std::optional<Date> date);
    // A date in its default text form, local time ("Sun Dec 27 18:05:14 GMT+0000 2026").
    static std::string dateText(Date date);
    // Today's local date as day-month-year without leading zeros ("7-4-2026").
    static std::string getCurDate();
    // The same texts for a given instant; the functions above pass now.
    static std::string isoText(double epochMs);
    static std::string localDateText(double epochMs);

    // The x position of a value on the question's number line: H(50) + r x H(900), with
    // r = (v - left) / (right - left). Not stretched by the aspect class. A line whose ends are
    // equal, or a value or end that does not read as a number, gives the left end (logged).
    static double getPixelOf(std::string_view value, const QuestionVO& question);

    // False when the text has "." or "/", true otherwise (digits are not examined).
    static bool isInteger(std::string_view text);

    // A copy with value at index and the rest moved up; an index past the end leaves empty
    // (default) places between the old end and the value.
    template <typename T>
    static std::vector<T> insertElement(const std::vector<T>& array, std::size_t index, T value) {
        std::vector<T> copy = array;
        if (index >= copy.size()) {
            copy.resize(index);
            copy.push_back(std::move(value));
        } else {
            copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
        }
        return copy;
    }

    // A copy without the element at index; an index past the end gives an unchanged copy.
    template <typename T>
    static std::vector<T> removeElement(const std::vector<T>& array, std::size_t index) {
        std::vector<T> copy = array;
        if (index < copy.size()) copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(index));
        return copy;
    }

    // A copy without every element equal to item; every matching place of the given array is
    // set to none (the default value).
    template <typename T>
    static std::vector<T> removeElementByName(std::vector<T>& array, const T& item) {
        std::vector<T> copy;
        for (T& element : array) {
            if (element == item) {
                element = T{};
            } else {
                copy.push_back(element);
            }
        }
        return copy;
    }

};

}  // namespace zumora
