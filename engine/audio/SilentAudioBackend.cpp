/*
 * Imitates a mixer without making sound: each channel keeps flags and an end time on the current
 * clock, and busy() works out from them on demand whether it would still sound, so no update call
 * is needed. Calls that take effect are appended to one log, which played() filters; a pause,
 * resume or halt with nothing to act on leaves no entry.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <system_error>

#include "engine/core/Clock.h"

namespace engine::audio {

SilentAudioBackend::SilentAudioBackend(int count)
    : AudioBackend(count), channels(static_cast<std::size_t>(count)) {}

AudioBackend::Sound SilentAudioBackend::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    // Nothing is decoded: the path text serves as a non-null handle, which is all play() checks.
    return std::make_shared<std::string>(file.string());
}

void SilentAudioBackend::play(int channel, const Sound& sound, bool loop, double volume, const std::string& label) {
    if (!valid(channel) || !sound) return;
    // Replaces whatever the channel held, without a halt event. A one-shot started at 500 ms ends
    // at 1500.
    channels[channel] = Channel{true, loop, false, core::Clock::current().nowMs() + EFFECT_MS, 0, volume, label};
    log.push_back(Event{"play", label, channel, loop, volume});
}

void SilentAudioBackend::pause(int channel) {
    if (!busy(channel) || channels[channel].held) return;
    Channel& c = channels[channel];
    c.held = true;
    // A one-shot started at 0 and held at 400 has 600 ms left; resumed at 2000, it ends at 2600.
    c.remainingMs = c.endMs - core::Clock::current().nowMs();
    record("pause", channel);
}

void SilentAudioBackend::resume(int channel) {
    if (!valid(channel) || !channels[channel].active || !channels[channel].held) return;
    Channel& c = channels[channel];
    c.held = false;
    c.endMs = core::Clock::current().nowMs() + c.remainingMs;
    record("resume", channel);
}

void SilentAudioBackend::halt(int channel) {
    if (!busy(channel)) return;
    record("halt", channel);
    channels[channel].active = false;
}

void SilentAudioBackend::setVolume(int channel, double volume) {
    // An idle channel is accepted too; its event carries the label of the last sound played there.
    if (!valid(channel)) return;
    channels[channel].volume = volume;
    log.push_back(Event{"volume", channels[channel].label, channel, channels[channel].loop, volume});
}

bool SilentAudioBackend::busy(int channel) const {
    if (!valid(channel)) return false;
    const Channel& c = channels[channel];
    // The active flag stays set when a one-shot runs out; the time comparison is what frees the
    // channel, at exactly endMs.
    return c.active && (c.loop || c.held || core::Clock::current().nowMs() < c.endMs);
}

bool SilentAudioBackend::paused(int channel) const { return busy(channel) && channels[channel].held; }

std::vector<std::string> SilentAudioBackend::played() const {
    std::vector<std::string> out;
    for (const Event& e : log)
        if (e.action == "play") out.push_back(e.label);
    return out;
}

void SilentAudioBackend::record(const std::string& action, int channel) {
    const Channel& c = channels[channel];
    log.push_back(Event{action, c.label, channel, c.loop, c.volume});
}

}  // namespace engine::audio
