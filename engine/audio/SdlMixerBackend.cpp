/*
 * Plays sounds through SDL_mixer. open() starts the audio subsystem, then the device, then the
 * channels, and gives null when one of the first two fails. load() wraps a chunk in a shared
 * handle, which play() starts on a channel the caller picks; the other calls forward to the mixer
 * by channel number.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Trace.h"

namespace engine::audio {
namespace {
// Rounds to the nearest step instead of cutting off: with the mixer's maximum of 128, 0.5 gives 64
// and 0.999 gives 128, not 127.
int mixVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
}  // namespace

std::shared_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        core::Trace::log("audio", std::string("audio device not opened: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    // The device stays open for the run: chunks may be freed as late as process exit.
    return std::make_shared<SdlMixerBackend>();
}

AudioBackend::Sound SdlMixerBackend::load(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return nullptr;
    // The deleter travels with the untyped handle, so the chunk is freed when its last holder lets
    // go.
    return Sound(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

void SdlMixerBackend::play(int channel, const Sound& sound, bool loop, double volume, const std::string&) {
    if (!sound) return;
    // Set before the start, so the sound does not begin at the channel's previous volume.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(sound.get()), loop ? -1 : 0) < 0)
        core::Trace::once("audio:play", "audio", std::string("sound not played: ") + Mix_GetError());
}

void SdlMixerBackend::pause(int channel) { Mix_Pause(channel); }
void SdlMixerBackend::resume(int channel) { Mix_Resume(channel); }
void SdlMixerBackend::halt(int channel) { Mix_HaltChannel(channel); }
void SdlMixerBackend::setVolume(int channel, double volume) { Mix_Volume(channel, mixVolume(volume)); }
bool SdlMixerBackend::busy(int channel) const { return Mix_Playing(channel) != 0; }
// The mixer's paused flag can outlast a halt, so the channel must also still hold a sound.
bool SdlMixerBackend::paused(int channel) const { return Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0; }

}  // namespace engine::audio
