#include "modules/fungame/Sound.h"

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/RunState.h"
#include "modules/fungame/Constants.h"

namespace zumora::fungame {

namespace {

// One manager with its sounds added on first use.
struct Player {
    std::unique_ptr<engine::audio::SoundManager> sounds;
    engine::audio::SoundManager& manager() {
        if (!sounds) sounds = std::make_unique<engine::audio::SoundManager>();
        return *sounds;
    }
    void ensure(const std::string& id) {
        auto& m = manager();
        if (m.hasSound(id)) return;
        m.addSound(id, std::filesystem::path(Constants::ROOT_PATH) / "FG" / "sounds" / (id + ".wav"));
    }
};

// The clock is made before each player, so it is gone only after the player: a manager still
// sounding when the program ends stops its sounds then, and asks the clock the time to do it.
// (The run's reset empties the players before it makes a clock, so the player may come first.)
Player& music() {
    engine::core::Clock::current();
    static Player p;
    return p;
}

Player& effects() {
    engine::core::Clock::current();
    static Player p;
    return p;
}

// Dropping a manager also forgets its sounds; ensure adds them again on the next play.
[[maybe_unused]] const bool soundsReset = engine::core::RunState::add("side-game sounds", engine::core::RunState::Depth::Game, [] {
    music().sounds.reset();
    effects().sounds.reset();
});

}  // namespace

void MusicHelper::play(const std::string& id, int, double volume, bool interrupt) {
    music().ensure(id);
    if (!Constants::musicFlag) return;
    auto& m = manager();
    double v = SoundHelper::volume(volume);
    if (m.isPaused(id) && !m.isPlaying(id)) {
        // The volume is set before resuming, so the track does not come back at its old level.
        m.setVolume(id, v);
        m.resumeSound(id);
        return;
    }
    m.playSound(id, v, true, interrupt);
}

void MusicHelper::pause(const std::string& id) {
    if (manager().hasSound(id)) manager().pauseSound(id);
}

void MusicHelper::stopAll() { manager().stopAll(); }

bool MusicHelper::isPlaying(const std::string& id) { return manager().isPlaying(id); }

engine::audio::SoundManager& MusicHelper::manager() { return music().manager(); }

void SoundHelper::play(const std::string& id, int, double volume) {
    effects().ensure(id);
    if (!Constants::soundFlag) return;
    manager().playSound(id, SoundHelper::volume(volume), false);
}

void SoundHelper::stopAll() { manager().stopAll(); }

engine::audio::SoundManager& SoundHelper::manager() { return effects().manager(); }

}  // namespace zumora::fungame
