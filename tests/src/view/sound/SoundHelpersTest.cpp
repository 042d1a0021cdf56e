/*
 * Checks the sound effect and music helpers against a silent audio backend that records events
 * instead of playing them. Each test calls the static helpers, then reads either the backend's
 * event list or the state in a helper's sound manager. The on/off switches are static flags shared
 * by the tests and the helpers, so a test that turns one off turns it back on before it ends.
 * Effects and music have separate managers, which lets one group be paused while the other plays
 * on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "model/AppConstants.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "view/sound/MusicHelper.h"
#include "view/sound/SoundHelper.h"

using zumora::AppConstants;
using zumora::MusicHelper;
using zumora::SoundHelper;

namespace {

// A silent backend over an install folder that holds the game's sound names as .wav files.
class SoundHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("zumora-sounds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "FW" / "sounds");
        // The stems are stored as .wav while the tests look for labels ending in .mp3, so a match
        // goes by stem. fw.clap is left out on purpose: the missing-sound test needs it absent.
        for (const char* stem : {"fw.popSound", "fw.wrong", "fw.menu", "fw.bgnormal"})
            std::ofstream(folder / "FW" / "sounds" / (std::string(stem) + ".wav")) << "RIFF";
        engine::core::AppFolders::setInstall(folder);
        engine::audio::AudioBackend::install(backend);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Counts the recorded events that match both action and label; each match adds 1 because the
    // bool converts to int.
    int count(const std::string& action, const std::string& label) const {
        int n = 0;
        for (const auto& e : backend->events()) n += e.action == action && e.label == label;
        return n;
    }

    std::filesystem::path folder;
    std::shared_ptr<engine::audio::SilentAudioBackend> backend = std::make_shared<engine::audio::SilentAudioBackend>();
    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    // Must stay declared after clock: members are initialised in declaration order, and this one
    // takes the finished clock.
    engine::core::ScopedClock scoped{clock};
};

TEST_F(SoundHelpers, EffectWithTheSwitchOffIsRegisteredButSilentThenPlaysOnceOn) {
    AppConstants::soundFlag = false;
    SoundHelper::play(SoundHelper::WRONG);
    EXPECT_EQ(count("play", "fw.wrong.mp3"), 0);
    // The size is exact, so the registry has to be empty when this test starts; the second play
    // must reuse the name, not add another.
    EXPECT_EQ(SoundHelper::sounds().names().size(), 1u);
    AppConstants::soundFlag = true;
    SoundHelper::play(SoundHelper::WRONG);
    EXPECT_EQ(count("play", "fw.wrong.mp3"), 1);
    EXPECT_EQ(SoundHelper::sounds().names().size(), 1u);
}

TEST_F(SoundHelpers, TwoPopsOverlap) {
    SoundHelper::play(SoundHelper::POP);
    // Moves the manual clock by hand, so the second pop starts while the first is still going,
    // with no real waiting.
    clock->advance(5);
    SoundHelper::play(SoundHelper::POP);
    EXPECT_EQ(count("play", "fw.popSound.mp3"), 2);
    EXPECT_TRUE(SoundHelper::sounds().manager().isPlaying("fw.popSound.mp3"));
}

TEST_F(SoundHelpers, MenuMusicPlaysOnAcrossScreensAndResumesWhereItStopped) {
    MusicHelper::play(MusicHelper::MENU);
    MusicHelper::play(MusicHelper::MENU);  // the next menu screen: no restart
    EXPECT_EQ(count("play", "fw.menu.mp3"), 1);
    MusicHelper::pauseAll();
    EXPECT_TRUE(MusicHelper::sounds().manager().isPaused("fw.menu.mp3"));
    MusicHelper::resume(MusicHelper::MENU);
    // One resume and still one play event show that the track went on from its pause and was not
    // started afresh.
    EXPECT_EQ(count("resume", "fw.menu.mp3"), 1);
    EXPECT_EQ(count("play", "fw.menu.mp3"), 1);
}

TEST_F(SoundHelpers, ResumeWithTheSwitchOffDoesNothing) {
    MusicHelper::play(MusicHelper::MENU);
    MusicHelper::pause(MusicHelper::MENU);
    AppConstants::musicFlag = false;
    MusicHelper::resume(MusicHelper::MENU);
    EXPECT_TRUE(MusicHelper::sounds().manager().isPaused("fw.menu.mp3"));
    AppConstants::musicFlag = true;

    SoundHelper::play(SoundHelper::POP);
    SoundHelper::pause(SoundHelper::POP);
    AppConstants::soundFlag = false;
    SoundHelper::resume(SoundHelper::POP);
    EXPECT_TRUE(SoundHelper::sounds().manager().isPaused("fw.popSound.mp3"));
    AppConstants::soundFlag = true;
    // The same call that did nothing with the switch off now lifts the pause, so the flag alone
    // made the difference.
    SoundHelper::resume(SoundHelper::POP);
    EXPECT_FALSE(SoundHelper::sounds().manager().isPaused("fw.popSound.mp3"));
}

TEST_F(SoundHelpers, PausingAllEffectsLeavesTheMusicAndTheReverse) {
    MusicHelper::play(MusicHelper::BGNORMAL);
    SoundHelper::play(SoundHelper::POP);
    SoundHelper::pauseAll();
    EXPECT_TRUE(MusicHelper::sounds().manager().isPlaying("fw.bgnormal.mp3"));
    SoundHelper::resumeAll();
    MusicHelper::pauseAll();
    EXPECT_TRUE(SoundHelper::sounds().manager().isPlaying("fw.popSound.mp3"));
    EXPECT_TRUE(MusicHelper::sounds().manager().isPaused("fw.bgnormal.mp3"));
}

// A sound file the install lacks once broke the first view that played it; now the name is
// registered silent and logged once.
TEST_F(SoundHelpers, RegressionMissingSoundIsSilentAndLoggedOnce) {
    // Capture has to begin before the first play, which is when the missing file is logged.
    engine::core::TraceCapture trace;
    SoundHelper::play(SoundHelper::CLAP_SOUND);
    SoundHelper::play(SoundHelper::CLAP_SOUND);
    EXPECT_EQ(count("play", "fw.clap.mp3"), 0);
    EXPECT_TRUE(trace.contains("fw.clap.mp3"));
    // Equal first and last positions mean a single occurrence. Both would also be npos for an
    // empty log, which the contains check above rules out.
    EXPECT_EQ(trace.text().find("fw.clap.mp3"), trace.text().rfind("fw.clap.mp3"));
}

}  // namespace
