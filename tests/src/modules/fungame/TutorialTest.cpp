/*
 * Checks the dark backdrop and the touch guide laid over a level: where they stand, how the
 * backdrop fades, and that taking one away early leaves no callback or live object behind. Live
 * objects are compared before and after, with inner blocks dropping the test's own pointers so
 * that these do not keep an overlay alive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PopupFixture.h"
#include "engine/anim/OwnedCall.h"
#include "modules/fungame/BlackOverlay.h"
#include "modules/fungame/TutorialScreen.h"
#include "support/LiveObjects.h"

using zumora::fungame::BlackOverlay;
using zumora::fungame::TutorialScreen;

namespace {

class Overlays : public fungametest::SideGameScreen {};

TEST_F(Overlays, BackdropShowsAtOnceOrFadesIn) {
    open(0);
    auto plain = BlackOverlay::create(1024, 768, 0.8);
    // Neither overlay is put on the layer, so the fade must run without a parent.
    auto faded = BlackOverlay::create(1024, 768, 0.5, true);
    EXPECT_NEAR(plain->shade->alpha(), 0.8, 0.01);
    EXPECT_DOUBLE_EQ(faded->shade->alpha(), 0);
    advance(250);
    EXPECT_GT(faded->shade->alpha(), 0);
    advance(300);
    EXPECT_NEAR(faded->shade->alpha(), 0.5, 0.01);
    EXPECT_DOUBLE_EQ(faded->shade->width(), 1024);
}

// The fade-out calls back when it is over, and never for an overlay taken away before.
TEST_F(Overlays, RegressionFadeOutCallbackAfterTheOverlayIsGone) {
    open(0);
    int calls = 0;
    auto kept = BlackOverlay::create(1024, 768, 0.5);
    layer().addChild(kept);
    kept->reverseTwn({scope, [&calls] { ++calls; }});
    advance(600);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(kept->shade->alpha(), 0);
    // Taken while the first overlay is still on the layer: it belongs to the baseline, and only
    // the second has to vanish.
    auto before = zumora::testing::LiveObjects::now();
    {
        auto gone = BlackOverlay::create(1024, 768, 0.5);
        layer().addChild(gone);
        // The callback is tied to the fixture's scope, which outlives this overlay, so only the
        // removal 100 ms into the fade can silence it.
        gone->reverseTwn({scope, [&calls] { ++calls; }});
        advance(100);
        gone->removeFromParent(true);
    }
    advance(600);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

// The guide stands at the hero's height; a touch anywhere reports ON_NEXT, and the level
// taking the overlay away at once leaves nothing of it running.
TEST_F(Overlays, TutorialTouchedAnywhere) {
    open(0);
    auto before = zumora::testing::LiveObjects::now();
    for (auto [x, y] : {std::pair{100.0, 700.0}, std::pair{512.0, 250.0}, std::pair{640.0, 320.0}}) {
        std::weak_ptr<TutorialScreen> weak;
        {
            auto tutorial = TutorialScreen::create(320);
            weak = tutorial;
            layer().addChild(tutorial);
            EXPECT_DOUBLE_EQ(tutorial->line->x(), 490);
            // The line lies 40 above the height passed in (320 - 40 = 280), while the hand stands
            // at that height itself.
            EXPECT_DOUBLE_EQ(tutorial->line->y(), 280);
            EXPECT_DOUBLE_EQ(tutorial->hand->x(), 490 + tutorial->line->width() / 2);
            EXPECT_DOUBLE_EQ(tutorial->hand->y(), 320);
            EXPECT_TRUE(tutorial->hand->isPlaying());
            hear(*tutorial, {TutorialScreen::ON_NEXT});
            // The listener holds the guide weakly: a shared pointer here would make the guide own
            // itself and weak would not expire. The lock keeps it alive until its removal returns.
            tutorial->addEventListener(TutorialScreen::ON_NEXT, scope, [weak](engine::display::Event&) {
                if (auto t = weak.lock()) t->removeFromParent(true);
            });
            advance(500);
        }
        runner->tap(x, y);
        EXPECT_TRUE(weak.expired());
    }
    EXPECT_EQ(heardText(), "ON_NEXT ON_NEXT ON_NEXT");
    advance(600);
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

}  // namespace
