/*
 * Keeps the run's one audio backend and the record of which playback owns each channel. current()
 * opens a backend on first need, and install() swaps it. A playback gets a channel and a serial
 * from acquire() and shows both to owns() and release(); once another playback takes the channel,
 * the old serial no longer matches.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"

namespace engine::audio {
namespace {
std::shared_ptr<AudioBackend>& installed() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}
// The device is opened again on the next sound.
[[maybe_unused]] const bool backendReset =
    core::RunState::add("engine audio backend", core::RunState::Depth::Engine, [] { installed().reset(); });

std::shared_ptr<AudioBackend> openDefault() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    bool wantSilent = core::Settings::get("audio") == "silent" || (driver && std::strcmp(driver, "dummy") == 0);
    if (!wantSilent) {
        if (auto mixer = SdlMixerBackend::open()) return mixer;
        core::Trace::log("audio", "no audio device; sounds are recorded, not heard");
    }
    // With no device the game still gets a working backend, so callers need no null test.
    return std::make_shared<SilentAudioBackend>();
}
}  // namespace

int AudioBackend::acquire(Serial& serial, bool reserve) {
    for (std::size_t c = 0; c < slots.size(); ++c) {
        int channel = static_cast<int>(c);
        // An unreserved channel counts as taken only while busy, so its sound must start before
        // the next acquire().
        if (slots[c].reserved || busy(channel)) continue;
        serial = nextSerial++;
        slots[c] = Slot{serial, reserve};
        return channel;
    }
    return -1;
}

void AudioBackend::release(int channel, Serial serial) {
    // Ends the reservation only; the sound is not stopped, and the serial stays until the channel
    // is taken again.
    if (owns(channel, serial)) slots[static_cast<std::size_t>(channel)].reserved = false;
}

bool AudioBackend::owns(int channel, Serial serial) const {
    // The range is tested before indexing, so the -1 of a failed acquire() is simply not owned.
    return channel >= 0 && channel < channelCount() && slots[static_cast<std::size_t>(channel)].serial == serial;
}

std::shared_ptr<AudioBackend> AudioBackend::current() {
    auto& b = installed();
    if (!b) b = openDefault();
    return b;
}

// After installing null, the next current() opens the default again.
std::shared_ptr<AudioBackend> AudioBackend::install(std::shared_ptr<AudioBackend> backend) {
    auto previous = std::move(installed());
    installed() = std::move(backend);
    return previous;
}

}  // namespace engine::audio
