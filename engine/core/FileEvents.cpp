/*
 * Keeps one process-wide listener and passes each announced step to it, handing its answer back to
 * the caller.
 */
#include "engine/core/FileEvents.h"

#include "engine/core/RunState.h"

namespace engine::core {
namespace {
// The listener is built on the first call, so code running during static initialisation can
// already reach it.
FileEvents::Listener& slot() {
    static FileEvents::Listener listener;
    return listener;
}
[[maybe_unused]] const bool listenerReset =
    RunState::add("engine file events", RunState::Depth::Engine, [] { slot() = nullptr; });
}  // namespace

void FileEvents::listen(Listener listener) { slot() = std::move(listener); }

int FileEvents::announce(Kind kind, const std::filesystem::path& file) {
    const Listener& listener = slot();
    // With no listener installed the answer is 0, which lets the step go ahead.
    return listener ? listener(kind, file) : 0;
}

const char* FileEvents::name(Kind kind) {
    switch (kind) {
        case Kind::Create: return "create";
        case Kind::Write: return "write";
        case Kind::Sync: return "sync";
        case Kind::Rename: return "rename";
        case Kind::Remove: return "remove";
        case Kind::Truncate: return "truncate";
        case Kind::Saved: return "saved";
    }
    return "?";
}

}  // namespace engine::core
