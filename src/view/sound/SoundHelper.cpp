/*
 * Passes the calls on to a NamedSounds of its own, created on first use and emptied by the
 * callback registered at the end. A play registers the name before it looks at the sound flag;
 * pausing never looks at it.
 */
#include "view/sound/SoundHelper.h"

#include "model/AppConstants.h"
#include "engine/core/RunState.h"

namespace zumora {

NamedSounds& SoundHelper::sounds() {
    static NamedSounds effects;
    return effects;
}

void SoundHelper::play(std::string_view sname, int, double, bool) {
    std::string name(sname);
    sounds().ensure(name);
    if (!AppConstants::soundFlag) return;
    sounds().manager().playSound(name, 1, false);
}

void SoundHelper::pause(std::string_view sname) { sounds().manager().pauseSound(std::string(sname)); }

void SoundHelper::resume(std::string_view sname) {
    if (AppConstants::soundFlag) sounds().manager().resumeSound(std::string(sname));
}

void SoundHelper::pauseAll() { sounds().manager().pauseAll(); }
void SoundHelper::resumeAll() { sounds().manager().resumeAll(); }

namespace {
// The constant is there only for its initialiser, which registers the reset without any explicit
// call.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("SoundHelper", engine::core::RunState::Depth::Game, [] {
        SoundHelper::sounds().reset();
    });
}  // namespace

}  // namespace zumora
