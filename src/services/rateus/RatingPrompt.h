#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/EventDispatcher.h"

namespace zumora {

// The store-rating prompt of the standalone app: a classic display object that draws nothing,
// arms the device's rating extension where there is one, reports each application activation
// to it as a launch, and reports each showing and answer to the session analytics. The
// desktop has no such extension, so there it never shows.
class RatingPrompt : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr const char* TITLE = "Rate This App";
    static inline constexpr const char* MESSAGE = "If you like this app, please rate it!";
    static inline constexpr const char* ASKED_MESSAGE = "Please rate my app if you like it!";
    static inline constexpr const char* RATE_LABEL = "Rate Now";
    static inline constexpr const char* LATER_LABEL = "Ask Me Later";
    static inline constexpr const char* NEVER_LABEL = "Don't ask again";
    // Settings: the app's store id (one for every edition) and the extension's test mode,
    // which is on unless the setting says "0" or "false".
    static inline constexpr const char* STORE_ID_SETTING = "rating_store_id";
    static inline constexpr const char* TEST_MODE_SETTING = "rating_test_mode";
    // Device events.
    static inline constexpr const char* OPENED = "RatingPrompt-Opened";
    static inline constexpr const char* RATE_CLICKED = "RatingPrompt-RateItClicked";
    static inline constexpr const char* LATER_CLICKED = "RatingPrompt-NotNowClicked";
    static inline constexpr const char* NEVER_CLICKED = "RatingPrompt-DontAskAgainClicked";

    // Makes the prompt; start-up keeps it in the services bundle (RunServices::ratingBox) and puts it on the classic root.
    static std::shared_ptr<RatingPrompt> create();
    ~RatingPrompt() override;

    // Shows the prompt now (the parents' area's rate-us button); nothing without the extension.
    void showRatingDialog();

    // Use create(); the prompt must be shared for its event handlers.
    RatingPrompt() = default;

private:
    void arm();
    void takeOff();

    bool armed = false;
    // Where the prompt goes back on when it shows again.
    std::weak_ptr<engine::display::DisplayObjectContainer> root;
    std::shared_ptr<engine::display::EventDispatcher> application;
    engine::display::EventDispatcher::Token activateToken = 0;
};

}  // namespace zumora
