#pragma once
#include <memory>
#include <string>

#include "engine/audio/SoundManager.h"

namespace zumora::fungame {

// The side game's music: named loops under ROOT_PATH + "FG/sounds/", registered on first
// use, each on a channel of its own so that several play at once. Gated by the music switch
// per call (a call with the switch off still registers the track). Volumes are fractions
// clamped to [0, 1]. Nothing here touches the host's music.
class MusicHelper {
public:
    MusicHelper() = delete;
    static inline constexpr const char* MENU = "fg.menu";
    static inline constexpr const char* SWIM = "fg.swim";
    static inline constexpr const char* WALLBUBBLES = "fg.wallbubbles";

    // Plays the track in an endless loop (loops has no effect); a track that already plays
    // goes on, a paused one resumes at this volume.
    static void play(const std::string& id, int loops = 1, double volume = 1, bool interrupt = false);
    // Pauses the track, if it was ever registered.
    static void pause(const std::string& id);
    static void stopAll();
    static bool isPlaying(const std::string& id);
    static engine::audio::SoundManager& manager();
};

// The side game's effects: played once at a time on free channels, registered on first use,
// gated by the sound switch per call, volumes clamped to [0, 1] ("fg.herohit" is asked for
// at 10 and plays at full scale).
class SoundHelper {
public:
    SoundHelper() = delete;
    static inline constexpr const char* BOOST = "fg.boost";
    static inline constexpr const char* COIN = "fg.coin";
    static inline constexpr const char* POPDUCK = "fg.popduck";
    static inline constexpr const char* HEROFALL = "fg.herofall";
    static inline constexpr const char* HEROHIT = "fg.herohit";
    static inline constexpr const char* OBSTACLE2 = "fg.onstacle2";
    static inline constexpr const char* OBSTACLE1 = "fg.onstacle1";
    static inline constexpr const char* DUCKCOIN = "fg.duckcoin";

    static void play(const std::string& id, int loops = 1, double volume = 1);
    static void stopAll();
    static engine::audio::SoundManager& manager();

    // A volume as the side game plays it: a fraction in [0, 1] (anything else: 0).
    static double volume(double asked) { return engine::audio::SoundManager::clampVolume(asked); }
};

}  // namespace zumora::fungame
