#pragma once
#include <string>
#include <string_view>

#include "view/sound/NamedSounds.h"

namespace zumora {

// The game's music tracks: each loops endlessly as the only playing instance of the track,
// only while the music switch is on. Its own manager, so pausing all music never touches the
// effects.
class MusicHelper {
public:
    MusicHelper() = delete;

    static inline constexpr std::string_view MENU = "fw.menu.mp3";
    static inline constexpr std::string_view BGNORMAL = "fw.bgnormal.mp3";

    // Registers the track on first use (also with the switch off); with the music switch on
    // plays it from its start, looping, unless it already plays and allowInterept is off.
    static void play(std::string_view sname, int loops = 1, double volume = 1, bool allowInterept = false);
    // Holds the named track where it is.
    static void pause(std::string_view sname);
    // Continues the named track where it was held, only while the music switch is on.
    static void resume(std::string_view sname);
    // Holds every track.
    static void pauseAll();
    // Continues every held track, whatever the switch (the caller checks it).
    static void resumeAll();
    // The tracks registered so far.
    static NamedSounds& sounds();
};

}  // namespace zumora
