/*
 * Writes each request for the rating prompt to `journal` and lets the test trigger the user's
 * answers, which run the matching handler at once.
 */
#include "fakes/FakeRatingService.h"

namespace zumora::fakes {

void FakeRatingService::create(const PromptSettings& settings) {
    // Kept whole, since the journal only takes title and message.
    created = settings;
    journal.note("create", {settings.title, settings.message});
}
void FakeRatingService::setTestMode(bool on) { journal.note("setTestMode", {on ? "on" : "off"}); }
void FakeRatingService::onLaunch() { journal.note("onLaunch"); }
void FakeRatingService::showNow(const std::string& title, const std::string& message) {
    journal.note("showNow", {title, message});
}

namespace {
void fire(const std::function<void()>& f) {
    // Calling an empty `std::function` throws, so unset handlers are skipped.
    if (f) f();
}
}  // namespace
void FakeRatingService::emitShown() { fire(handlers.shown); }
void FakeRatingService::emitRate() { fire(handlers.rateChosen); }
void FakeRatingService::emitLater() { fire(handlers.laterChosen); }
void FakeRatingService::emitDeclined() { fire(handlers.declined); }
void FakeRatingService::emitNotShownOffline() { fire(handlers.notShownOffline); }

}  // namespace zumora::fakes
