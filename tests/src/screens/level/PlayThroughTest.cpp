#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/PlayFixture.h"
#include "engine/app/Script.h"
#include "diagnostics/ScreenTrace.h"
#include "frame/PlayTrace.h"
#include "mechanics/Mcq.h"

namespace zumora::testing {
namespace {

// A child plays a level by taps alone, as the headless runner's script gives them: the bubbles
// of the stand-in mechanic stand at design (250, 450), (510, 450) and (770, 450).
class PlayThrough : public PlayFixture {
protected:
    PlayThrough() { startTimerAtOnce = true; }
    void SetUp() override {
        PlayFixture::SetUp();
        PlayTrace::give(std::make_shared<ScreenTrace>([this](const std::string& line) { trace.push_back(line); }));
    }
    void TearDown() override {
        PlayTrace::give(nullptr);
        PlayFixture::TearDown();
    }
    void play(const std::string& lines) {
        std::string why;
        auto script = engine::app::Script::parse(lines, why);
        ASSERT_TRUE(script) << why;
        ASSERT_TRUE(script->run(runner, why)) << why;
    }
    // "tap X Y" at the place the trace's last line of the head offers under the name.
    std::string tapOffered(const std::string& head, const std::string& name) const {
        for (auto line = trace.rbegin(); line != trace.rend(); ++line) {
            if (line->rfind(head + " | ", 0) != 0) continue;
            const auto from = line->find(" | " + name + " @ ");
            if (from == std::string::npos) break;
            const auto start = from + name.size() + 6;
            const auto end = line->find(" | ", start);
            std::string place = line->substr(start, end == std::string::npos ? std::string::npos : end - start);
            place[place.find(',')] = ' ';
            return "tap " + place + "\n";
        }
        ADD_FAILURE() << "no " << name << " offered on a \"" << head << "\" line";
        return "";
    }
    std::vector<std::string> trace;
};

TEST_F(PlayThrough, ALevelPlayedByTapsIsRecordedAndStored) {
    auto items = testItems(3);
    items[0].bubbles = {"3", "4", "5"};  // right at once
    items[1].bubbles = {"6", "3", "5"};  // wrong, then right
    items[2].bubbles = {"4", "5", "3"};  // three wrong taps: skipped
    startLevel(testLevel(items, "3"));
    play("wait 500\ntap 250 450\nwait 900\n"
         "tap 250 450\nwait 300\ntap 510 450\nwait 900\n"
         "tap 250 450\nwait 200\ntap 510 450\nwait 200\ntap 250 450\nwait 1500\n");
    ASSERT_EQ(summary().itemData.size(), 3u);
    const auto& items0 = summary().itemData;
    EXPECT_EQ(items0[0].isCorret, 1);
    EXPECT_EQ(items0[0].coins, 4);
    EXPECT_EQ(items0[1].isCorret, 0);
    EXPECT_EQ(items0[1].coins, 1);
    EXPECT_EQ(items0[1].noOfAttempts, 2);
    EXPECT_EQ(items0[2].isCorret, 0);
    EXPECT_EQ(items0[2].coins, 0);
    EXPECT_EQ(items0[2].noOfAttempts, 3);
    EXPECT_EQ(summary().totalQues, 3);
    EXPECT_EQ(summary().totalCorrect, 1);
    EXPECT_EQ(ScoreProxy::score, 5);
    // What the game stored for the child: the level start and the questions served.
    auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ((*player)["levelsAttempted"], 1);
    EXPECT_EQ(sources->stored["User1"], 3);
    // The bonus round, "Time up!" and the score screen follow on their own.
    play("wait 5000\n");
    EXPECT_TRUE(facade->hasMediator("ScoreScreenMediator"));
    // The trace tells the story line by line.
    ASSERT_GE(trace.size(), 6u);
    EXPECT_EQ(trace[0], "screen GameScreenMediator");
    EXPECT_EQ(trace[1].rfind("level start", 0), 0u);
    EXPECT_EQ(trace[2].rfind("level | pause @ ", 0), 0u) << trace[2];
    EXPECT_NE(trace[3].find("question 1 Mcq \"POP 3\" | 3* @ 250,450 | 4 @ 510,450 | 5 @ 770,450"), std::string::npos)
        << trace[3];
    EXPECT_NE(std::find(trace.begin(), trace.end(), "level end \"\" questions 3 right 1 wrong 4 coins 5"), trace.end());
}

// The choice mechanic brings its bubbles in one after another: the question's trace line waits
// for the last of them, so a script can be written from it.
TEST_F(PlayThrough, TheTraceListsBubblesPlacedOneByOne) {
    MechanicViews::add(Mcq::NAME, [](const std::shared_ptr<QuestionVO>& question) { return Mcq::create(question); });
    auto items = testItems(1);
    items[0].bubbles = {"3", "4", "5", "6"};
    startLevel(testLevel(items, "1"));
    play("wait 3000\n");
    auto line = std::find_if(trace.begin(), trace.end(), [](const std::string& l) { return l.rfind("question ", 0) == 0; });
    ASSERT_NE(line, trace.end());
    EXPECT_EQ(std::count(line->begin(), line->end(), '|'), 4) << *line;
    EXPECT_EQ(std::count(line->begin(), line->end(), '*'), 1) << *line;
    EXPECT_NE(line->find(" | 3* @ "), std::string::npos) << *line;
}

TEST_F(PlayThrough, AChildWhoLeavesMidLevelLeavesAQuitRecord) {
    startLevel(testLevel(testItems(3), "3"));
    // The pause button and the menu's buttons where the trace says they are.
    play("wait 500\ntap 250 450\nwait 900\n");
    play(tapOffered("level", "pause") + "wait 100\n");
    ASSERT_TRUE(game()->pauseMenu());
    play(tapOffered("pause menu", "menu") + "wait 100\n");
    EXPECT_TRUE(facade->hasMediator("MacrolevelScreenMediator"));
    ASSERT_EQ(backend->saves.size(), 1u);
    EXPECT_EQ(backend->saves[0].second["n_items"], "1");
    EXPECT_EQ(backend->saves[0].second["coins"], "4");
    auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ((*player)["10000000000011"], 1);
}

}  // namespace
}  // namespace zumora::testing
