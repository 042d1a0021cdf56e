/*
 * Ties names to loaded sounds and to the playbacks started from them, each known by a channel and
 * the serial the backend gave out with it. No callback reports the end of a sound: live() checks
 * each playback against the backend and drops the finished ones, and the methods that act on
 * playbacks go through it first. A channel is acquired, played on and released again, either by
 * stop() or by live().
 */
#include "engine/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"

namespace engine::audio {

SoundManager::SoundManager(std::shared_ptr<AudioBackend> b) : backend(b ? std::move(b) : AudioBackend::current()) {}

// Without this, a loop would go on sounding on a backend that outlives the manager.
SoundManager::~SoundManager() { stopAll(); }

double SoundManager::clampVolume(double volume) {
    // Every comparison with NaN is false, so the negated test catches it where a plain "below 0"
    // would let it through.
    if (!(volume >= 0)) return 0;  // also NaN
    return std::min(volume, 1.0);
}

void SoundManager::addSound(const std::string& name, const std::filesystem::path& file) {
    // The name is entered before loading, so after a failed load hasSound() is true while
    // playSound() returns false.
    Entry& entry = sounds[name];
    // Old playbacks end before the assignment below, which may drop the last reference to the
    // sound they play from.
    stop(entry);
    entry.sound = backend->load(file);
    if (!entry.sound) core::Trace::once("sound:" + name, "audio", "sound file missing or unreadable: " + name);
}

bool SoundManager::hasSound(const std::string& name) const { return sounds.count(name) != 0; }

std::vector<SoundManager::Playback>& SoundManager::live(Entry& entry) const {
    auto& p = entry.playbacks;
    p.erase(std::remove_if(p.begin(), p.end(),
                           [this](const Playback& pb) {
                               // Busy alone is not enough: the channel may have been handed on and
                               // now carry someone else's sound.
                               if (backend->owns(pb.channel, pb.serial) && backend->busy(pb.channel)) return false;
                               backend->release(pb.channel, pb.serial);
                               return true;
                           }),
            p.end());
    return p;
}

// Looks at the channel alone, so it is meaningful only for playbacks that live() has just
// confirmed.
bool SoundManager::sounding(const Playback& p) const { return !backend->paused(p.channel); }

bool SoundManager::playSound(const std::string& name, double volume, bool loop, bool allowInterrupt) {
    auto found = sounds.find(name);
    if (found == sounds.end()) {
        core::Trace::once("sound-unregistered:" + name, "audio", "sound not registered: " + name);
        return false;
    }
    Entry& entry = found->second;
    if (!entry.sound) return false;
    volume = clampVolume(volume);
    if (loop) {
        // A loop that already sounds counts as success and keeps its old volume; the new one is
        // not applied. A held loop does not match and is restarted below.
        for (const Playback& p : live(entry))
            if (p.loop && sounding(p) && !allowInterrupt) return true;
        // Ends the name's one-shots as well as its loop, and frees their channels before one is
        // acquired.
        stop(entry);
    }
    Playback p;
    p.loop = loop;
    p.channel = backend->acquire(p.serial, loop);
    // An earlier loop of the name has been stopped by now, so a restart that finds no channel
    // leaves the name silent.
    if (p.channel < 0) {
        core::Trace::once("sound-channels", "audio", "every sound channel is busy; a sound was dropped");
        return false;
    }
    backend->play(p.channel, entry.sound, loop, volume, name);
    // play() reports no failure; a playback that did not start is not busy, so the next live()
    // drops it.
    entry.playbacks.push_back(p);
    return true;
}

void SoundManager::pauseSound(const std::string& name) {
    auto found = sounds.find(name);
    if (found == sounds.end()) return;
    for (const Playback& p : live(found->second)) backend->pause(p.channel);
}

void SoundManager::resumeSound(const std::string& name) {
    auto found = sounds.find(name);
    if (found == sounds.end()) return;
    for (const Playback& p : live(found->second)) backend->resume(p.channel);
}

void SoundManager::stop(Entry& entry) {
    for (const Playback& p : live(entry)) {
        // Halted before release, so the channel is quiet by the time it can be given out again.
        backend->halt(p.channel);
        backend->release(p.channel, p.serial);
    }
    entry.playbacks.clear();
}

void SoundManager::stopSound(const std::string& name) {
    auto found = sounds.find(name);
    if (found != sounds.end()) stop(found->second);
}

void SoundManager::pauseAll() {
    for (auto& [name, entry] : sounds)
        for (const Playback& p : live(entry)) backend->pause(p.channel);
}

void SoundManager::resumeAll() {
    for (auto& [name, entry] : sounds)
        for (const Playback& p : live(entry)) backend->resume(p.channel);
}

void SoundManager::stopAll() {
    for (auto& [name, entry] : sounds) stop(entry);
}

void SoundManager::setVolume(const std::string& name, double volume) {
    auto found = sounds.find(name);
    if (found == sounds.end()) return;
    for (const Playback& p : live(found->second)) backend->setVolume(p.channel, clampVolume(volume));
}

// This and isPaused() can both be true: hold a one-shot, play the name again, and one playback is
// held while the other sounds.
bool SoundManager::isPlaying(const std::string& name) const {
    auto found = sounds.find(name);
    if (found == sounds.end()) return false;
    for (const Playback& p : live(found->second))
        if (sounding(p)) return true;
    return false;
}

bool SoundManager::isPaused(const std::string& name) const {
    auto found = sounds.find(name);
    if (found == sounds.end()) return false;
    for (const Playback& p : live(found->second))
        if (!sounding(p)) return true;
    return false;
}

}  // namespace engine::audio
