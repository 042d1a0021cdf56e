#pragma once
#include <string>
#include <string_view>

#include "view/sound/NamedSounds.h"

namespace zumora {

// The game's one-shot effects: played only while the sound switch is on, each play a new
// playback that may overlap earlier ones. Its own manager, so pausing all effects never
// touches the music.
class SoundHelper {
public:
    SoundHelper() = delete;

    static inline constexpr std::string_view BUBBLE1 = "fw.bubble1.mp3";
    static inline constexpr std::string_view BUBBLE2 = "fw.bubble2.mp3";
    static inline constexpr std::string_view BUBBLE3 = "fw.bubble3.mp3";
    static inline constexpr std::string_view BUBBLE4 = "fw.bubble4.mp3";
    static inline constexpr std::string_view BUBBLE5 = "fw.bubble5.mp3";
    static inline constexpr std::string_view POP = "fw.popSound.mp3";
    static inline constexpr std::string_view COIN = "fw.coin.mp3";
    static inline constexpr std::string_view WRONG = "fw.wrong.mp3";
    static inline constexpr std::string_view TIMEUP = "fw.timeup.mp3";
    static inline constexpr std::string_view SCORECARD = "fw.scorecard.mp3";
    static inline constexpr std::string_view CLAP_SOUND = "fw.clap.mp3";
    static inline constexpr std::string_view SCORECOUNT = "fw.scorecount.mp3";
    static inline constexpr std::string_view STAR1_SOUND = "fw.star1.mp3";
    static inline constexpr std::string_view STAR2_SOUND = "fw.star2.mp3";
    static inline constexpr std::string_view STAR3_SOUND = "fw.star3.mp3";

    // Registers the effect on first use (also with the switch off) and plays it once at volume
    // 1 when the sound switch is on. loops, volume and allowInterept have no effect.
    static void play(std::string_view sname, int loops = 1, double volume = 1, bool allowInterept = false);
    // Holds the named effect.
    static void pause(std::string_view sname);
    // Continues the named effect, only while the sound switch is on.
    static void resume(std::string_view sname);
    // Holds every effect.
    static void pauseAll();
    // Continues every held effect, whatever the switch (the caller checks it).
    static void resumeAll();
    // The effects registered so far.
    static NamedSounds& sounds();
};

}  // namespace zumora
