/*
 * Records what the app asks of the push service in `journal`, and plays the service's side through
 * `handlers`. Each emit method calls its handler directly, so the app has reacted by the time it
 * returns; an event whose handler is not set is dropped.
 */
#include "fakes/FakePushService.h"

namespace zumora::fakes {

void FakePushService::start(const std::string& appKey, const std::string& appSecret) {
    journal.note("start", {appKey, appSecret});
}
void FakePushService::setAlias(const std::string& alias) { journal.note("setAlias", {alias}); }
// The tags become the arguments of the note, in the order given.
void FakePushService::setTags(const std::vector<std::string>& tags) { journal.note("setTags", tags); }

void FakePushService::emitToken(const std::string& token) {
    if (handlers.tokenRegistered) handlers.tokenRegistered(token);
}
void FakePushService::emitRegistrationFailed(const std::string& errorId, const std::string& message) {
    if (handlers.registrationFailed) handlers.registrationFailed(errorId, message);
}
void FakePushService::emitResumed(const std::string& payload) {
    if (handlers.resumedFromNotification) handlers.resumedFromNotification(payload);
}
void FakePushService::emitAlertDismissed(const std::string& payload) {
    if (handlers.alertDismissed) handlers.alertDismissed(payload);
}
void FakePushService::emitReceivedInFront(const std::string& payload) {
    if (handlers.receivedInFront) handlers.receivedInFront(payload);
}

}  // namespace zumora::fakes
