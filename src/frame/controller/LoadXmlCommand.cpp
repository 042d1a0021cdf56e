/*
 * Routes a notification, by its name, to one call on a model. Each branch fetches its proxy
 * through proxyFor and does nothing further when that returns null. Only the score increase sends
 * a notification of its own from here; a name that matches no branch is ignored.
 */
#include "frame/controller/LoadXmlCommand.h"

#include <memory>
#include <string>

#include "model/AppConstants.h"
#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"

namespace zumora {

namespace {

// The proxy registered under the name, or null with a trace line: a sender that forgot to
// register its model loses the request instead of crashing the game.
template <typename P>
std::shared_ptr<P> proxyFor(engine::mvc::Facade& facade, const char* proxyName, const std::string& notification) {
    // Looked up afresh for each request, so a proxy registered later or replaced is picked up
    // without keeping a pointer here.
    auto proxy = facade.retrieveProxy<P>(proxyName);
    if (!proxy) engine::core::Trace::log("facade", notification + " skipped: no " + proxyName + " is registered");
    return proxy;
}

}  // namespace

void LoadXmlCommand::execute(const engine::mvc::Notification& notification) {
    const std::string& name = notification.getName();
    engine::mvc::Facade& mvc = facade();
    if (name == ProgressProxy::LOAD_USER_PROGRESS) {
        if (auto progress = proxyFor<ProgressProxy>(mvc, ProgressProxy::NAME, name)) progress->loadUserXML();
    } else if (name == AppConstants::GET_MACRO_LEVELS) {
        if (auto progress = proxyFor<ProgressProxy>(mvc, ProgressProxy::NAME, name)) progress->getMacroLevels();
    } else if (name == AppConstants::GET_MICRO_LEVELS) {
        // The macro level comes from the shared curMacroLevlName, not from the notification, so it
        // must be set before this request is sent.
        if (auto progress = proxyFor<ProgressProxy>(mvc, ProgressProxy::NAME, name))
            progress->getMicroLevels(ProgressProxy::curMacroLevlName);
    } else if (name == AppConstants::RESET_LEVEL) {
        if (auto level = proxyFor<LevelProxy>(mvc, LevelProxy::NAME, name)) level->resetLevel();
    } else if (name == AppConstants::INC_SCORE) {
        if (auto score = proxyFor<ScoreProxy>(mvc, ScoreProxy::NAME, name)) {
            // IncScore gets the notification's number, and its return value is what SET_SCORE
            // carries to the listeners. Without a score proxy, no SET_SCORE goes out.
            double newScore = score->IncScore(notification.bodyNumber());
            sendNotification(std::string(AppConstants::SET_SCORE), newScore);
        }
    } else if (name == AppConstants::RESET_SCORE) {
        if (auto score = proxyFor<ScoreProxy>(mvc, ScoreProxy::NAME, name)) score->resetScore();
    }
}

}  // namespace zumora
