#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Where sound goes: a fixed set of mixing channels that play loaded sounds once or looping.
// It also keeps which playback owns each channel, so one sound manager never pauses or stops
// a channel another has taken over since.
class AudioBackend {
public:
    using Sound = std::shared_ptr<void>;
    using Serial = std::uint64_t;

    virtual ~AudioBackend() = default;

    // True when nothing is heard (no audio device): plays are only recorded.
    virtual bool isSilent() const = 0;
    // Loads a sound file; null when it cannot be read.
    virtual Sound load(const std::filesystem::path& file) = 0;
    // Starts a sound on a channel, once or looping, at volume 0..1; label names it in records.
    virtual void play(int channel, const Sound& sound, bool loop, double volume, const std::string& label) = 0;
    // Holds the channel where it is.
    virtual void pause(int channel) = 0;
    // Continues a held channel from where it stopped.
    virtual void resume(int channel) = 0;
    // Stops the channel.
    virtual void halt(int channel) = 0;
    // Changes the volume of what the channel plays.
    virtual void setVolume(int channel, double volume) = 0;
    // True while the channel plays or is held.
    virtual bool busy(int channel) const = 0;
    // True while the channel is held.
    virtual bool paused(int channel) const = 0;

    // A channel for a new playback: one that is free and not reserved by a looping track;
    // -1 when every channel sounds. A reserved channel stays its owner's until released.
    int acquire(Serial& serial, bool reserve);
    // Gives a reserved channel back (its owner stopped it).
    void release(int channel, Serial serial);
    // True when the channel still belongs to the playback with this serial.
    bool owns(int channel, Serial serial) const;
    // How many channels there are.
    int channelCount() const { return static_cast<int>(slots.size()); }

    // The backend of the run: SDL_mixer on an audio device, or the silent one when no device
    // opens, the dummy driver is in use or the setting "audio" is "silent".
    static std::shared_ptr<AudioBackend> current();
    // Installs a backend (tests install a SilentAudioBackend). Returns the previous one.
    static std::shared_ptr<AudioBackend> install(std::shared_ptr<AudioBackend> backend);

protected:
    explicit AudioBackend(int channels) : slots(static_cast<std::size_t>(channels)) {}

private:
    struct Slot {
        Serial serial = 0;
        bool reserved = false;
    };
    std::vector<Slot> slots;
    Serial nextSerial = 1;
};

}  // namespace engine::audio
