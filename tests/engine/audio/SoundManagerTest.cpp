/*
 * Checks how sound managers share one audio backend: each manager maps names to files and controls
 * only the sounds it started, while the channels belong to the backend and are common to all. Most
 * tests use a silent backend that records each play, pause, resume and halt, with a manual clock
 * that decides when effects run out. The last test plays a real WAV through SDL_mixer on SDL's
 * dummy driver, so no sound hardware is needed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"

using namespace engine::audio;
using engine::core::ManualClock;
using engine::core::ScopedClock;
namespace fs = std::filesystem;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zumora-sound-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The files hold plain text, not audio: with the silent backend a sound only has to exist
        // to be played.
        for (const char* name : {"fw.popSound.mp3", "fw.menu.mp3", "fw.bgnormal.mp3", "fg.swim", "fg.menu",
                                 "fg.wallbubbles"})
            std::ofstream(dir / name) << "sound";
    }
    void TearDown() override { fs::remove_all(dir); }
    void add(SoundManager& m, const std::string& name) { m.addSound(name, dir / name); }
    // Joins each recorded event into "action name", so a test can compare the whole history, order
    // included, with one list.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& e : backend->events()) out.push_back(e.action + " " + e.label);
        return out;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Members are built in the order they are declared, so clock has to stand above this line.
    ScopedClock scopedClock{clock};
    // Eight channels; the test that fills them all counts on this number.
    std::shared_ptr<SilentAudioBackend> backend = std::make_shared<SilentAudioBackend>(8);
    fs::path dir;
};

TEST_F(SoundManagerTest, EffectsOverlapAndEndOnTheirOwn) {
    SoundManager effects(backend);
    add(effects, "fw.popSound.mp3");
    ASSERT_TRUE(effects.playSound("fw.popSound.mp3"));
    clock->advance(5);
    ASSERT_TRUE(effects.playSound("fw.popSound.mp3"));
    ASSERT_EQ(backend->events().size(), 2u);
    EXPECT_NE(backend->events()[0].channel, backend->events()[1].channel);
    EXPECT_TRUE(effects.isPlaying("fw.popSound.mp3"));
    // The wait is measured from the second play, which began 5 ms after the first, so by now both
    // have run their full length.
    clock->advance(SilentAudioBackend::EFFECT_MS);
    EXPECT_FALSE(effects.isPlaying("fw.popSound.mp3"));
}

TEST_F(SoundManagerTest, PlayingALoopAgainLeavesItRunningUnlessInterrupted) {
    SoundManager music(backend);
    add(music, "fw.menu.mp3");
    music.playSound("fw.menu.mp3", 1, true);
    clock->advance(60000);
    // A minute later the loop still runs, so this call adds no event. Only the fourth argument,
    // used further down, makes it halt and start over.
    music.playSound("fw.menu.mp3", 1, true);
    EXPECT_EQ(actions(), (std::vector<std::string>{"play fw.menu.mp3"}));
    EXPECT_TRUE(music.isPlaying("fw.menu.mp3"));
    music.playSound("fw.menu.mp3", 1, true, true);
    EXPECT_EQ(actions(), (std::vector<std::string>{"play fw.menu.mp3", "halt fw.menu.mp3", "play fw.menu.mp3"}));
}

TEST_F(SoundManagerTest, HeldLoopResumesWhereItStoppedButPlayStartsItAgain) {
    SoundManager music(backend);
    add(music, "fw.menu.mp3");
    music.playSound("fw.menu.mp3", 1, true);
    music.pauseAll();
    EXPECT_TRUE(music.isPaused("fw.menu.mp3"));
    EXPECT_FALSE(music.isPlaying("fw.menu.mp3"));
    music.resumeSound("fw.menu.mp3");
    EXPECT_TRUE(music.isPlaying("fw.menu.mp3"));
    music.pauseSound("fw.menu.mp3");
    // The loop is held at this point. Playing it does not resume it: the held channel is halted
    // and a new play begins, which the last two events show. Only resumeSound carries on from
    // where it stopped.
    music.playSound("fw.menu.mp3", 1, true);
    EXPECT_EQ(actions(), (std::vector<std::string>{"play fw.menu.mp3", "pause fw.menu.mp3", "resume fw.menu.mp3",
                                                   "pause fw.menu.mp3", "halt fw.menu.mp3", "play fw.menu.mp3"}));
}

TEST_F(SoundManagerTest, PauseAllOfOneManagerLeavesTheOtherPlaying) {
    SoundManager effects(backend), music(backend);
    add(effects, "fw.popSound.mp3");
    add(music, "fw.menu.mp3");
    effects.playSound("fw.popSound.mp3");
    music.playSound("fw.menu.mp3", 1, true);

    // Both managers use the same backend, so a pause of all its channels would silence the music
    // too; each manager must pause just its own.
    effects.pauseAll();
    EXPECT_TRUE(effects.isPaused("fw.popSound.mp3"));
    EXPECT_TRUE(music.isPlaying("fw.menu.mp3"));
    // A held effect does not run out while held.
    clock->advance(5 * SilentAudioBackend::EFFECT_MS);
    // Five effect lengths went by during the hold, yet the effect still has time left, so held
    // time is not counted against it.
    effects.resumeAll();
    EXPECT_TRUE(effects.isPlaying("fw.popSound.mp3"));

    music.pauseAll();
    EXPECT_TRUE(effects.isPlaying("fw.popSound.mp3"));
    EXPECT_TRUE(music.isPaused("fw.menu.mp3"));
}

TEST_F(SoundManagerTest, SeveralLoopsPlayAtOnceAndPauseOneByOne) {
    SoundManager music(backend);
    for (const char* id : {"fg.menu", "fg.swim", "fg.wallbubbles"}) {
        add(music, id);
        music.playSound(id, 0.2, true);
    }
    music.pauseSound("fg.swim");
    EXPECT_TRUE(music.isPlaying("fg.menu"));
    EXPECT_TRUE(music.isPaused("fg.swim"));
    EXPECT_TRUE(music.isPlaying("fg.wallbubbles"));
    // Effects from another manager never take a channel a looping track holds, held or not.
    SoundManager effects(backend);
    std::ofstream(dir / "fg.coin") << "sound";
    effects.addSound("fg.coin", dir / "fg.coin");
    int played = 0;
    while (effects.playSound("fg.coin")) ++played;
    // The loop above plays until no channel is left. The three tracks hold three of the eight, the
    // paused one included, so five effects fit. If a paused track gave up its channel there would
    // be six, and the track could not resume.
    EXPECT_EQ(played, 8 - 3);
    EXPECT_TRUE(music.isPaused("fg.swim"));
    music.stopAll();
    EXPECT_FALSE(music.isPaused("fg.swim"));
    // All eight channels were taken a moment ago, so this can succeed only because stopAll gave
    // back those of the three tracks.
    EXPECT_TRUE(effects.playSound("fg.coin"));
}

TEST_F(SoundManagerTest, VolumeIsAFractionClampedToTheMixersRange) {
    struct Case {
        double asked;
        double used;
    };
    // Values above 1 become 1 and those below 0 become 0. NaN needs its own care, since each
    // ordered comparison with it is false and a plain clamp could let it through; it must end as
    // 0.
    const Case cases[] = {{0.2, 0.2}, {1, 1}, {10, 1}, {-3, 0}, {std::nan(""), 0}};
    SoundManager effects(backend);
    add(effects, "fw.popSound.mp3");
    for (const Case& c : cases) {
        // Cleared in each round so that event 0 is the play of this case.
        backend->clearEvents();
        effects.playSound("fw.popSound.mp3", c.asked);
        ASSERT_EQ(backend->events().size(), 1u);
        EXPECT_DOUBLE_EQ(backend->events()[0].volume, c.used) << c.asked;
        clock->advance(SilentAudioBackend::EFFECT_MS);
    }
}

TEST_F(SoundManagerTest, UnknownAndMissingSoundsAreLoggedOnceAndPlayNothing) {
    engine::core::TraceCapture trace;
    SoundManager effects(backend);
    EXPECT_FALSE(effects.playSound("fw.never.mp3"));
    // A name can be registered for a file that does not exist. hasSound then says yes, and the
    // lack shows only when the sound is played, as a false result with no event on the backend.
    effects.addSound("fw.gone.mp3", dir / "fw.gone.mp3");
    EXPECT_TRUE(effects.hasSound("fw.gone.mp3"));
    EXPECT_FALSE(effects.playSound("fw.gone.mp3"));
    EXPECT_FALSE(effects.playSound("fw.gone.mp3"));
    effects.pauseSound("fw.never.mp3");
    EXPECT_TRUE(backend->events().empty());
    EXPECT_TRUE(trace.contains("sound not registered: fw.never.mp3"));
    EXPECT_TRUE(trace.contains("fw.gone.mp3"));
}

TEST_F(SoundManagerTest, RegisteredWhileMutedPlaysLaterWithoutASecondRegistration) {
    // The game registers a sound on its first play even while the sound switch is off.
    SoundManager effects(backend);
    add(effects, "fw.popSound.mp3");
    EXPECT_TRUE(backend->events().empty());
    EXPECT_TRUE(effects.playSound("fw.popSound.mp3"));
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"fw.popSound.mp3"}));
}

TEST(AudioBackendTest, NoAudioDeviceGivesTheRecordingBackend) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Installing null leaves no backend in place, so current has to choose one itself, and under
    // the dummy driver it must choose a silent one. The former backend goes back in afterwards for
    // other tests.
    auto previous = AudioBackend::install(nullptr);
    EXPECT_TRUE(AudioBackend::current()->isSilent());
    AudioBackend::install(previous);
}

}  // namespace

namespace {

// A short mono 16-bit WAV of silence, so the mixer has a real file to decode.
void writeWav(const fs::path& file, int samples) {
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV numbers are little-endian, so this relies
    // on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with its
    // header, and 8 for the data chunk's header make 36, plus the samples.
    u32(36 + data);
    out << "WAVEfmt ";
    // A 16-byte format chunk: PCM, one channel, 22050 samples a second, 22050 * 2 = 44100 bytes a
    // second, 2 bytes per sample frame, 16 bits per sample.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    out << "data";
    u32(data);
    for (int i = 0; i < samples; ++i) u16(0);
}

TEST(SdlMixerBackendTest, PlaysHoldsAndStopsARealChunkOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = SdlMixerBackend::open();
    if (!mixer) GTEST_SKIP() << "SDL_mixer could not open even the dummy device";
    fs::path file = fs::temp_directory_path() / ("zumora-wav-" + std::to_string(::getpid()) + ".wav");
    // Five seconds of silence, 110250 samples or 220500 bytes; with looping on, the sound cannot
    // run out between the checks below.
    writeWav(file, 22050 * 5);
    {
        // The block destroys the manager before the file it plays is removed.
        SoundManager music(mixer);
        music.addSound("fw.menu.mp3", file);
        ASSERT_TRUE(music.playSound("fw.menu.mp3", 0.5, true));
        EXPECT_TRUE(music.isPlaying("fw.menu.mp3"));
        music.pauseAll();
        EXPECT_TRUE(music.isPaused("fw.menu.mp3"));
        music.stopAll();
        EXPECT_FALSE(music.isPaused("fw.menu.mp3"));
        EXPECT_FALSE(music.isPlaying("fw.menu.mp3"));
    }
    fs::remove(file);
}

}  // namespace
