/*
 * Keeps the run's one level checker in a static slot: give replaces it, current lends it as a raw
 * pointer, null while none is given, and the run's reset empties it.
 */
#include "services/content/LevelCheck.h"

#include "engine/core/RunState.h"

namespace zumora {

namespace {

std::shared_ptr<const LevelCheck>& given() {
    static std::shared_ptr<const LevelCheck> check;
    return check;
}

[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("LevelCheck", engine::core::RunState::Depth::Game, [] { given().reset(); });

}  // namespace

const LevelCheck* LevelCheck::current() { return given().get(); }

void LevelCheck::give(std::shared_ptr<const LevelCheck> check) { given() = std::move(check); }

}  // namespace zumora
