#include <algorithm>
#include <string>
#include <vector>

#include "src/mechanics/DragFixture.h"
#include "screens/level/GoldenCoinView.h"
#include "mechanics/LinePop.h"
#include "mechanics/Sorting.h"

namespace zumora::testing {
namespace {

// The mechanics whose question completes a moment after its last right answer: the number line
// a second after the last drop, the sorting a tenth of a second after the last pop. A packaged
// level of each is played through the game screen with the real mechanic and the built art.
struct DelayedCompletion {
    const char* name;
    const char* level;
    double waitMs;  // from the last right answer to the pause button
};

const DelayedCompletion kDelayed[] = {
    {"NumberLineAtOnce", "Grade - 1/8.1.xml", 0},
    {"NumberLineHalfWay", "Grade - 1/8.1.xml", 500},
    {"NumberLineJustBeforeCompletion", "Grade - 1/8.1.xml", 960},
    {"SortingAtOnce", "Grade - 1/1.3.xml", 0},
    {"SortingJustBeforeCompletion", "Grade - 1/1.3.xml", 80},
};

class PauseAfterTheLastAnswer : public PlayFixture, public ::testing::WithParamInterface<DelayedCompletion> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        previous = engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(7));
        MechanicViews::add(LinePop::NAME, [](const std::shared_ptr<QuestionVO>& q) { return LinePop::create(q); });
        MechanicViews::add(Sorting::NAME, [](const std::shared_ptr<QuestionVO>& q) { return Sorting::create(q); });
        ASSERT_TRUE(loadBuiltArt(runner));
    }
    void TearDown() override {
        PlayFixture::TearDown();
        unloadBuiltArt();
        engine::core::RandomSource::install(previous);
    }
    // The next question's view once all its bubbles are in (null when none comes within 3 s).
    std::shared_ptr<MechanicView> nextView() {
        for (int waited = 0; waited < 3000; waited += 50) {
            runner.advance(50);
            auto area = playArea();
            auto view = area ? area->currentView() : nullptr;
            if (view && view != last && view->bubbles().size() == view->questionVO->bubbles.size()) return last = view;
        }
        return nullptr;
    }
    // Every right answer of the question, the last one given with no time after it.
    void answerAll(const std::shared_ptr<MechanicView>& view) {
        if (auto line = std::dynamic_pointer_cast<LinePop>(view)) {
            auto bubbles = line->bubbles();
            for (std::size_t i = 0; i < bubbles.size(); ++i) {
                auto zone = line->dropZone(LinePop::valueOf(*bubbles[i]));
                ASSERT_TRUE(zone);
                const auto from = bubbles[i]->parent()->localToGlobal({bubbles[i]->x(), bubbles[i]->y()});
                runner.drag(from.x, from.y, zone->x + zone->width / 2, starHelper::getYPos(650), 6);
                if (i + 1 < bubbles.size()) runner.advance(100);
            }
            return;
        }
        runner.advance(300);
        auto order = view->bubbles();
        std::ranges::stable_sort(order, [](const auto& a, const auto& b) {
            return Sorting::readValue(*a->value()) < Sorting::readValue(*b->value());
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto at = order[i]->localToGlobal({0, 0});
            runner.tap(at.x, at.y);
            if (i + 1 < order.size()) runner.advance(50);
        }
    }

    std::shared_ptr<engine::core::RandomSource> previous;
    std::shared_ptr<MechanicView> last;
};

// Every question answered, the last one's completion still to come: the pause button gives no
// way out that would write the quit record and throw away the level's coins, stars and unlock,
// and the level ends as it would have.
TEST_P(PauseAfterTheLastAnswer, RegressionThePauseButtonCannotQuitTheLevelWhileItsCompletionIsPending) {
    const int trials = startPackaged(GetParam().level);
    ASSERT_GE(trials, 2);
    for (int q = 0; q < trials; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        auto view = nextView();
        ASSERT_TRUE(view);
        answerAll(view);
        ASSERT_TRUE(view->answered());
        if (q + 1 < trials) runner.advance(1200);
    }
    EXPECT_EQ(AppConstants::totalQuestions, trials - 1);  // the last completion is still to come
    runner.advance(GetParam().waitMs);
    EXPECT_EQ(AppConstants::totalQuestions, trials - 1);
    pressPause();
    EXPECT_FALSE(game()->pauseMenu());
    EXPECT_FALSE(playArea() && playArea()->isPaused());
    runner.advance(2200);
    EXPECT_EQ(AppConstants::totalQuestions, trials);
    EXPECT_TRUE(game()->bonusLayer());
    EXPECT_EQ(summary().itemData.size(), std::size_t(trials));
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(backend->saves.empty());
}

INSTANTIATE_TEST_SUITE_P(Mechanics, PauseAfterTheLastAnswer, ::testing::ValuesIn(kDelayed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zumora::testing
