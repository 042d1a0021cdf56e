#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"

namespace zumora {

// One sound manager with the names already added to it, in the order first played. The game
// names its sounds like packaged files ("fw.popSound.mp3"); the installed sound folder holds
// them under that name or with the same stem and ".wav".
class NamedSounds {
public:
    // The sounds ask the game clock whether they still sound, up to the end of the run: the
    // clock is made first, so it is gone only after them.
    NamedSounds() { engine::core::Clock::current(); }
    // The manager, made on first use with the run's audio backend.
    engine::audio::SoundManager& manager();
    // Adds the sound of that name on first use (a missing file registers it silent, logged).
    void ensure(const std::string& name);
    // The names registered so far.
    const std::vector<std::string>& names() const { return registry; }
    // Drops the manager and the names (a test installs a new backend).
    void reset();

    // Where the packaged sound of that name is read from.
    static std::filesystem::path fileFor(const std::string& name);

private:
    std::unique_ptr<engine::audio::SoundManager> sounds;
    std::vector<std::string> registry;
};

}  // namespace zumora
