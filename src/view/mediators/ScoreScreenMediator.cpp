#include "view/mediators/ScoreScreenMediator.h"

#include "engine/anim/Timer.h"
#include "engine/mvc/Facade.h"
#include "model/LevelProxy.h"

namespace zumora {

ScoreScreenMediator::ScoreScreenMediator() : Mediator(NAME) {}

void ScoreScreenMediator::onRegister() {
    auto level = engine::mvc::Facade::getInstance().retrieveProxy<LevelProxy>(LevelProxy::NAME);
    if (level && level->totLevelTime) level->totLevelTime->stop();
}

}  // namespace zumora
