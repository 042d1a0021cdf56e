#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mvc/Mediator.h"

namespace engine::display {
class DisplayObjectContainer;
class MovieClip;
}  // namespace engine::display

namespace zumora {

struct FeedbackPayload;
class TimeUpScreen;
class TimeUpTxt;

// What the child sees of each answer: coins that fly to the score bar and then raise the level
// score, the wrong-answer sound with a red flash, the burst of a popped bubble and, at the end
// of the bonus round, the "Time up!" overlay.
class FeedBackMediator : public engine::mvc::Mediator {
public:
    static inline constexpr const char* NAME = "FeedBackMediator";
    static inline constexpr std::string_view POSITIVE_FEEDBACK = "positiveFeedback";
    static inline constexpr std::string_view NEGATIVE_FEEDBACK = "negativeFeedback";
    // The milliseconds between two coin flights, and before the score rises after the last.
    static inline constexpr double COIN_STEP_MS = 50;

    FeedBackMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;

    // One coin flight per ten coins (none for 0), 50 ms apart, then "inc_score" with the coins;
    // the later flights and the score rise end with the mediator's scope.
    void addPositiveFeedback(const FeedbackPayload& body);
    // The wrong sound and the red flash for 300 ms.
    void addNegativeFeedback();

    // The burst of a popped bubble at a point of the parent (the GPU stage when none), for time
    // ms; a newer burst takes the place of the one on screen at once.
    static void addPopAnim(double x, double y, double time = 600,
                           const std::shared_ptr<engine::display::DisplayObjectContainer>& parent = nullptr);
    // The "Time up!" overlay: sound, dark backdrop, the text growing for 0.3 s and held 0.3 s,
    // then the callback. The backdrop stays until the next screen empties the stage.
    static void addTimeUpScreen(std::function<void()> callback);

    // The burst on screen, and the overlay while it shows (for the tests and the trace).
    static std::shared_ptr<engine::display::MovieClip> popClip();
    static std::shared_ptr<TimeUpTxt> timeUpText();
};

}  // namespace zumora
