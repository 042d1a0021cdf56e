#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/LevelEndFixture.h"
#include "support/LookChecks.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "engine/core/AppFolders.h"
#include "view/display/Assets.h"

namespace zumora::testing {
namespace {

using Screen = testsupport::AspectClass;

// The score card with the built art in every aspect class: the card, its stars, coin and score
// stand whole on the screen, and the buttons beside it neither leave the screen nor cover the
// card; as drawn, the score, the stars and the buttons show whole and the buttons apart. The
// PNGs land in snapshots/score/ of the build folder, to be looked at.
class ScoreCardLook : public LevelEndFixture, public ::testing::WithParamInterface<Screen> {
protected:
    ScoreCardLook() : LevelEndFixture(GetParam().width, GetParam().height) {}
    void SetUp() override {
        LevelEndFixture::SetUp();
        AppConstants::aspectRatio = GetParam().label;
        AppConstants::ROOT_PATH = ZUMORA_RUNTIME_DIR;
        bool loaded = false;
        Assets::init(engine::anim::OwnedCall<void()>::unowned([&loaded] { loaded = true; }));
        for (int i = 0; i < 600 && !loaded; ++i) runner.frame();
        ASSERT_TRUE(loaded);
    }
    void TearDown() override {
        LevelEndFixture::TearDown();
        Assets::disposeAll();
        AppConstants::ROOT_PATH.clear();
    }
    engine::gfx::Rectangle box(const std::shared_ptr<engine::display::DisplayObject>& o) {
        return o->getBounds(runner.stage().get());
    }
    void expectOnScreen(const std::shared_ptr<engine::display::DisplayObject>& o, const char* what) {
        auto b = box(o);
        EXPECT_GT(b.width, 0) << what;
        EXPECT_GE(b.x, -1) << what;
        EXPECT_GE(b.y, -1) << what;
        EXPECT_LE(b.x + b.width, AppConstants::DEVICE_WIDTH + 1) << what;
        EXPECT_LE(b.y + b.height, AppConstants::DEVICE_HEIGHT + 1) << what;
    }
};

TEST_P(ScoreCardLook, RegressionTheCardAndItsButtonsStandOnTheScreenApart) {
    played(12, 1, 3);
    endLevel();
    auto view = scoreScreen()->card();
    ASSERT_TRUE(view);
    runner.advance(6000);
    ASSERT_TRUE(view->buttonsShown());
    const std::filesystem::path dir = testsupport::snapshotsDir("score");
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(runner.snapshot(dir / (std::string("score-card-") + GetParam().label + ".png")));

    expectOnScreen(view->card, "card");
    expectOnScreen(view->scoreTxt, "score");
    expectOnScreen(view->star1, "star 1");
    expectOnScreen(view->star3, "star 3");
    const auto card = box(view->card);
    for (const auto& [button, name] : {std::pair{view->nextBtn, "next"}, {view->menuBtn, "menu"}, {view->replayBtn, "replay"}}) {
        expectOnScreen(button, name);
        EXPECT_GE(box(button).x, card.x + card.width) << name << " covers the card's edge";
    }
    // What stands on the card moved with it.
    const auto stars = box(view->star2);
    EXPECT_GT(stars.x, card.x);
    EXPECT_LT(stars.y + stars.height, card.y + card.height);
    // As drawn: the score and the stars show whole, and the buttons whole and apart.
    const std::string where = std::string("score card ") + GetParam().label + ": ";
    testsupport::Named buttons{{where + "next", view->nextBtn}, {where + "menu", view->menuBtn},
                               {where + "replay", view->replayBtn}};
    testsupport::Named shown = buttons;
    shown.insert(shown.end(), {{where + "score", view->scoreTxt}, {where + "star 1", view->star1},
                               {where + "star 2", view->star2}, {where + "star 3", view->star3}});
    testsupport::expectEachShownWhole(runner, shown);
    testsupport::expectDrawnApart(runner, buttons, where + "buttons");
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, ScoreCardLook,
                         ::testing::ValuesIn(testsupport::ASPECT_CLASSES), testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
