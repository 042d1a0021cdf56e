/*
 * Ties the device's rating service to a display object that is in the display tree while the
 * question is open. create arms the prompt, after which the service's handlers drive it: shown
 * adds it to root, and each answer is logged and ends in takeOff.
 */
#include "services/rateus/RatingPrompt.h"

#include "engine/core/Settings.h"
#include "engine/device/RatingService.h"
#include "engine/display/Event.h"
#include "services/backend/BackendHelper.h"

namespace zumora {

std::shared_ptr<RatingPrompt> RatingPrompt::create() {
    auto prompt = std::make_shared<RatingPrompt>();
    prompt->addChild(std::make_shared<engine::display::DisplayObjectContainer>());
    prompt->arm();
    return prompt;
}

RatingPrompt::~RatingPrompt() {
    if (application) application->removeEventListener(engine::display::Event::ACTIVATE, activateToken);
}

void RatingPrompt::arm() {
    auto& service = engine::device::RatingService::current();
    if (!service.isSupported()) return;
    engine::device::RatingService::PromptSettings settings;
    settings.appId = engine::core::Settings::get(STORE_ID_SETTING);
    settings.title = TITLE;
    settings.message = MESSAGE;
    settings.rateLabel = RATE_LABEL;
    settings.laterLabel = LATER_LABEL;
    settings.neverLabel = NEVER_LABEL;
    settings.conditions[0] = 3;
    settings.conditions[1] = 3;
    settings.conditions[2] = 0;
    service.create(settings);
    const std::string testMode = engine::core::Settings::get(TEST_MODE_SETTING, "1");
    // Only the exact texts "0" and "false" switch test mode off; "FALSE" or an empty text leaves
    // it on.
    service.setTestMode(testMode != "0" && testMode != "false");
    armed = true;
    // The handlers get a weak pointer, since a shared one held by the service would keep the
    // prompt alive and its destructor from running.
    std::weak_ptr<RatingPrompt> weak = std::static_pointer_cast<RatingPrompt>(self());
    application = BackendHelper::application.lock();
    if (application)
        activateToken = application->addEventListener(engine::display::Event::ACTIVATE, [](engine::display::Event&) {
            engine::device::RatingService::current().onLaunch();
        });
    engine::device::RatingService::Handlers handlers;
    handlers.shown = [weak] {
        BackendHelper::logDeviceEvents(OPENED);
        auto prompt = weak.lock();
        if (!prompt || prompt->parent()) return;
        if (auto root = prompt->root.lock()) root->addChild(prompt);
    };
    auto answered = [weak](const char* event) {
        return [weak, event] {
            BackendHelper::logDeviceEvents(event);
            if (auto prompt = weak.lock()) prompt->takeOff();
        };
    };
    handlers.rateChosen = answered(RATE_CLICKED);
    handlers.laterChosen = answered(LATER_CLICKED);
    handlers.declined = answered(NEVER_CLICKED);
    service.setHandlers(std::move(handlers));
}

void RatingPrompt::takeOff() {
    // Taken before the removal, because root is where the next showing puts the prompt back; with
    // no parent the old root stays.
    if (auto parentNow = parent()) root = parentNow;
    removeFromParent();
}

void RatingPrompt::showRatingDialog() {
    // arm raises this flag only where the service is supported, so elsewhere the call does
    // nothing.
    if (!armed) return;
    engine::device::RatingService::current().showNow(TITLE, ASKED_MESSAGE);
}

}  // namespace zumora
