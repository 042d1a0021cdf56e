/*
 * Keeps a list of names in step with a sound manager made on demand: a name enters both once, and
 * reset empties both, so the next ensure starts afresh.
 */
#include "view/sound/NamedSounds.h"

#include <algorithm>
#include <system_error>

#include "engine/core/AppFolders.h"

namespace zumora {

engine::audio::SoundManager& NamedSounds::manager() {
    if (!sounds) sounds = std::make_unique<engine::audio::SoundManager>();
    return *sounds;
}

void NamedSounds::ensure(const std::string& name) {
    if (std::find(registry.begin(), registry.end(), name) != registry.end()) return;
    registry.push_back(name);
    manager().addSound(name, fileFor(name));
}

void NamedSounds::reset() {
    sounds.reset();
    registry.clear();
}

std::filesystem::path NamedSounds::fileFor(const std::string& name) {
    std::filesystem::path folder = engine::core::AppFolders::install() / "FW" / "sounds";
    std::filesystem::path exact = folder / std::filesystem::path(name).filename();
    // With an error code, a failed lookup counts as absent instead of throwing; fw.popSound.mp3
    // then becomes fw.popSound.wav, itself unchecked.
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    return folder / std::filesystem::path(name).filename().replace_extension(".wav");
}

}  // namespace zumora
