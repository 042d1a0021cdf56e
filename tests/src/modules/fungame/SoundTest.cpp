#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SideGameScene.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Sound.h"

using zumora::fungame::Constants;
using zumora::fungame::MusicHelper;
using zumora::fungame::SoundHelper;

namespace {

class SideGameSound : public zumora::fungame::testing::SideGameScene {
protected:
    std::vector<std::string> actions() const {
        std::vector<std::string> list;
        for (const auto& e : audio->events()) list.push_back(e.action + " " + e.label);
        return list;
    }
};

// Every volume is a fraction in [0, 1]; the hit asked for at 10 plays at full scale.
TEST_F(SideGameSound, RegressionVolumesAreClampedToFullScale) {
    struct Case {
        double asked, played;
    };
    for (const Case& c : {Case{10, 1}, Case{1, 1}, Case{0.2, 0.2}, Case{0, 0}, Case{-3, 0}}) {
        audio->clearEvents();
        SoundHelper::play(SoundHelper::HEROHIT, 1, c.asked);
        ASSERT_FALSE(audio->events().empty()) << c.asked;
        EXPECT_DOUBLE_EQ(audio->events().back().volume, c.played) << c.asked;
        EXPECT_FALSE(audio->events().back().loop);
    }
    MusicHelper::play(MusicHelper::MENU, 1, 7);
    EXPECT_DOUBLE_EQ(audio->events().back().volume, 1);
}

// The three loops play at once, each on its own channel; playing a loop that plays goes on
// without a restart, a paused one resumes; the switches gate each call but the sound is
// registered, so a later pause of it is accepted.
TEST_F(SideGameSound, LoopsPlayTogetherAndPausePerId) {
    MusicHelper::play(MusicHelper::MENU, 1, 0.2);
    MusicHelper::play(MusicHelper::SWIM);
    MusicHelper::play(MusicHelper::WALLBUBBLES);
    MusicHelper::play(MusicHelper::MENU, 1, 0.2);
    for (const char* id : {MusicHelper::MENU, MusicHelper::SWIM, MusicHelper::WALLBUBBLES})
        EXPECT_TRUE(MusicHelper::isPlaying(id)) << id;
    std::vector<int> channels;
    for (const auto& e : audio->events())
        if (e.action == "play") channels.push_back(e.channel);
    ASSERT_EQ(channels.size(), 3u) << "a loop already playing is not started again";
    EXPECT_NE(channels[0], channels[1]);
    EXPECT_NE(channels[1], channels[2]);
    MusicHelper::pause(MusicHelper::SWIM);
    EXPECT_FALSE(MusicHelper::isPlaying(MusicHelper::SWIM));
    EXPECT_TRUE(MusicHelper::isPlaying(MusicHelper::MENU));
    MusicHelper::play(MusicHelper::SWIM);
    EXPECT_TRUE(MusicHelper::isPlaying(MusicHelper::SWIM));
    EXPECT_EQ(actions().back(), "resume fg.swim");
    MusicHelper::stopAll();
    EXPECT_FALSE(MusicHelper::isPlaying(MusicHelper::MENU));

    audio->clearEvents();
    Constants::musicFlag = false;
    Constants::soundFlag = false;
    MusicHelper::play("fg.newloop");
    SoundHelper::play(SoundHelper::COIN);
    MusicHelper::pause("fg.newloop");
    EXPECT_TRUE(MusicHelper::manager().hasSound("fg.newloop"));
    EXPECT_TRUE(SoundHelper::manager().hasSound(SoundHelper::COIN));
    for (const auto& a : actions()) EXPECT_NE(a.rfind("play", 0), 0u) << a;
}

}  // namespace
