/*
 * Forwards each call to one shared NamedSounds, which adds a track the first time it is played.
 * The music flag decides whether a single track starts or resumes; pausing ignores it.
 */
#include "view/sound/MusicHelper.h"

#include "model/AppConstants.h"
#include "engine/core/RunState.h"

namespace zumora {

NamedSounds& MusicHelper::sounds() {
    static NamedSounds music;
    return music;
}

// The loops and volume arguments are unnamed and have no effect: a track starts with the fixed
// arguments below.
void MusicHelper::play(std::string_view sname, int, double, bool allowInterept) {
    std::string name(sname);
    sounds().ensure(name);
    if (!AppConstants::musicFlag) return;
    sounds().manager().playSound(name, 1, true, allowInterept);
}

void MusicHelper::pause(std::string_view sname) { sounds().manager().pauseSound(std::string(sname)); }

void MusicHelper::resume(std::string_view sname) {
    if (AppConstants::musicFlag) sounds().manager().resumeSound(std::string(sname));
}

void MusicHelper::pauseAll() { sounds().manager().pauseAll(); }
void MusicHelper::resumeAll() { sounds().manager().resumeAll(); }

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("MusicHelper", engine::core::RunState::Depth::Game, [] {
        MusicHelper::sounds().reset();
    });
}  // namespace

}  // namespace zumora
