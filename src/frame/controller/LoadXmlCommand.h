#pragma once
#include "engine/mvc/Command.h"

namespace zumora {

// Turns the model notifications into calls on the score model, the level model and the
// progress store, each looked up by its registered name at every delivery.
class LoadXmlCommand : public engine::mvc::Command {
public:
    void execute(const engine::mvc::Notification& notification) override;
};

}  // namespace zumora
