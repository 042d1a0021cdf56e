#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// Sound through SDL_mixer on the system's audio device: every sound is a chunk, effects and
// looping tracks share the mixer's channels.
class SdlMixerBackend final : public AudioBackend {
public:
    // Mixing channels opened.
    static inline constexpr int CHANNELS = 32;

    // Opens the audio device; null when there is none.
    static std::shared_ptr<SdlMixerBackend> open();

    bool isSilent() const override { return false; }
    Sound load(const std::filesystem::path& file) override;
    void play(int channel, const Sound& sound, bool loop, double volume, const std::string& label) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int channel, double volume) override;
    bool busy(int channel) const override;
    bool paused(int channel) const override;

    SdlMixerBackend() : AudioBackend(CHANNELS) {}
};

}  // namespace engine::audio
