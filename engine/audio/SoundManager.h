#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// Named sounds of one player (the effects, the music, the side game's own): one-shot effects
// on free channels so that they overlap, looping tracks each on a channel reserved for it so
// that several loop at once. Pausing or stopping all touches only this manager's sounds.
class SoundManager {
public:
    // Takes the run's backend (AudioBackend::current()) unless one is given.
    explicit SoundManager(std::shared_ptr<AudioBackend> backend = nullptr);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Registers the sound file under the name (again: replaces it). A file that cannot be read
    // is logged once and the name stays registered without sound.
    void addSound(const std::string& name, const std::filesystem::path& file);
    // True when the name was registered.
    bool hasSound(const std::string& name) const;
    // Plays the named sound at volume (a fraction, clamped to 0..1). Once: a new playback that
    // may overlap earlier ones. Looping: endlessly on its own channel; when it already plays it
    // goes on undisturbed unless allowInterrupt, else (also when held) it starts again from the
    // beginning. False when the name is not registered or no channel is free (logged once).
    bool playSound(const std::string& name, double volume = 1, bool loop = false, bool allowInterrupt = false);
    // Holds every playback of the name where it is.
    void pauseSound(const std::string& name);
    // Continues the held playbacks of the name.
    void resumeSound(const std::string& name);
    // Stops every playback of the name.
    void stopSound(const std::string& name);
    // Holds, continues or stops every playback of this manager.
    void pauseAll();
    void resumeAll();
    void stopAll();
    // Changes the volume of the name's current playbacks (clamped to 0..1).
    void setVolume(const std::string& name, double volume);
    // True while some playback of the name sounds (not held).
    bool isPlaying(const std::string& name) const;
    // True while some playback of the name is held.
    bool isPaused(const std::string& name) const;

    // A volume as the mixer takes it: clamped to 0..1, 0 for anything that is no number.
    static double clampVolume(double volume);

private:
    struct Playback {
        int channel = -1;
        AudioBackend::Serial serial = 0;
        bool loop = false;
    };
    struct Entry {
        AudioBackend::Sound sound;
        std::vector<Playback> playbacks;
    };
    // The entry's playbacks that still hold their channel; finished ones are forgotten.
    std::vector<Playback>& live(Entry& entry) const;
    bool sounding(const Playback& p) const;
    void stop(Entry& entry);

    std::shared_ptr<AudioBackend> backend;
    // Mutable: reading the state forgets playbacks that have finished meanwhile.
    mutable std::map<std::string, Entry> sounds;
};

}  // namespace engine::audio
