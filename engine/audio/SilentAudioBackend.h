#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// The backend when no audio device opens: nothing is heard, every call is recorded, and
// channels behave as if sounding on the game clock (a one-shot sound counts as sounding for
// EFFECT_MS of game time, held time not counted; a loop until stopped).
class SilentAudioBackend final : public AudioBackend {
public:
    // One recorded call: "play", "pause", "resume", "halt" or "volume".
    struct Event {
        std::string action;
        std::string label;
        int channel = -1;
        bool loop = false;
        double volume = 0;
    };
    // How long a one-shot sound counts as sounding, in game milliseconds.
    static inline constexpr double EFFECT_MS = 1000;

    explicit SilentAudioBackend(int channels = 32);

    bool isSilent() const override { return true; }
    Sound load(const std::filesystem::path& file) override;
    void play(int channel, const Sound& sound, bool loop, double volume, const std::string& label) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int channel, double volume) override;
    bool busy(int channel) const override;
    bool paused(int channel) const override;

    // Everything asked of it so far, in order.
    const std::vector<Event>& events() const { return log; }
    // The labels played so far, in order.
    std::vector<std::string> played() const;
    // Forgets the record.
    void clearEvents() { log.clear(); }

private:
    struct Channel {
        bool active = false;
        bool loop = false;
        bool held = false;
        double endMs = 0;
        double remainingMs = 0;
        double volume = 0;
        std::string label;
    };
    bool valid(int channel) const { return channel >= 0 && channel < static_cast<int>(channels.size()); }
    void record(const std::string& action, int channel);

    std::vector<Channel> channels;
    std::vector<Event> log;
};

}  // namespace engine::audio
