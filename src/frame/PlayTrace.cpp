#include "frame/PlayTrace.h"

#include "engine/core/RunState.h"

namespace zumora {

namespace {

std::shared_ptr<PlayTrace>& given() {
    static std::shared_ptr<PlayTrace> trace;
    return trace;
}

[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("PlayTrace", engine::core::RunState::Depth::Game, [] { given().reset(); });

}  // namespace

PlayTrace* PlayTrace::current() { return given().get(); }

void PlayTrace::give(std::shared_ptr<PlayTrace> trace) { given() = std::move(trace); }

}  // namespace zumora
