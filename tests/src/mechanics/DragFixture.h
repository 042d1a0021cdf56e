#pragma once
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/mechanics/MechanicFixture.h"
#include "support/PlayFixture.h"
#include "engine/anim/Juggler.h"
#include "engine/core/AppFolders.h"
#include "engine/display/Quad.h"
#include "support/LiveObjects.h"
#include "view/display/Assets.h"
#include "engine/display/CustomEvent.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "view/components/BubbleView.h"
#include "mechanics/MechanicView.h"

namespace zumora::testing {

// Loads the built art, so that bubbles, labels and markers have their real sizes (the drops
// are judged by them); false when it did not load.
inline bool loadBuiltArt(engine::app::HeadlessRunner& runner) {
    engine::core::AppFolders::setInstall(ZUMORA_RUNTIME_DIR);
    bool loaded = false;
    Assets::init(engine::anim::OwnedCall<void()>::unowned([&loaded] { loaded = true; }));
    for (int frames = 0; !loaded && frames < 600; ++frames) runner.frame();
    return loaded;
}
inline void unloadBuiltArt() {
    Assets::disposeAll();
    engine::core::AppFolders::reset();
}

// One drag mechanic on its own with the built art, and drags by a finger on the stage.
template <typename View>
class DragFixture : public MechanicFixture<View> {
protected:
    using MechanicFixture<View>::runner;
    using MechanicFixture<View>::view;

    explicit DragFixture(int width = 1024, int height = 768) : MechanicFixture<View>(width, height) {}

    void SetUp() override {
        MechanicFixture<View>::SetUp();
        ASSERT_TRUE(loadBuiltArt(runner));
        this->useTestLevel();
    }
    void TearDown() override {
        this->takeAway();
        MechanicFixture<View>::TearDown();
        unloadBuiltArt();
    }

    // A question of the mechanic with these bubble texts (and evaluation texts, when given).
    std::shared_ptr<QuestionVO> question(const std::vector<std::string>& values,
                                         const std::vector<std::string>& evals = {}) {
        auto q = std::make_shared<QuestionVO>();
        q->mechanicType = View::NAME;
        q->qmode = "Equivalent";
        q->itemID = "item1";
        for (std::size_t i = 0; i < values.size(); ++i)
            q->bubbles.push_back(std::make_shared<BubbleVO>(values[i], "blueBubble", i < evals.size() ? evals[i] : ""));
        return q;
    }
    // Where the bubble's centre is on the stage.
    engine::gfx::Point at(const std::shared_ptr<BubbleView>& bubble) const {
        return bubble->parent()->localToGlobal({bubble->x(), bubble->y()});
    }
    // A finger takes the bubble, carries it to the stage point and lets go there.
    void dragTo(const std::shared_ptr<BubbleView>& bubble, double x, double y, int steps = 6) {
        const auto from = at(bubble);
        runner.drag(from.x, from.y, x, y, steps);
    }
    void press(const std::shared_ptr<BubbleView>& bubble) {
        const auto from = at(bubble);
        runner.touch(engine::display::TouchPhase::BEGAN, from.x, from.y);
        runner.frame();
    }
    void moveTo(double x, double y) {
        runner.touch(engine::display::TouchPhase::MOVED, x, y);
        runner.frame();
    }
    void lift(double x, double y) {
        runner.touch(engine::display::TouchPhase::ENDED, x, y);
        runner.frame();
    }

    // After the view was taken away: nothing more is heard, nothing is held (a new tween
    // runs), no hand is left, and every object it made is gone.
    void expectNothingLeft(const LiveObjects& before, std::size_t events) {
        EXPECT_FALSE(InstructionScreen::loop);
        auto probe = std::make_shared<engine::display::Quad>(1, 1);
        engine::anim::Juggler::main().tween(probe, 1)->animate(engine::anim::Property::X, 100);
        runner.advance(3000);
        EXPECT_EQ(probe->x(), 100);
        EXPECT_EQ(this->heard.size(), events);
        EXPECT_TRUE(InstructionScreen::handArr.empty());
        probe.reset();
        EXPECT_TRUE(LiveObjects::backTo(before));
    }
};

// A packaged level of the mechanic played through the game screen, with the built art.
template <typename View>
class PackagedLevel : public PackagedLevelPlay<View> {
protected:
    void SetUp() override {
        PackagedLevelPlay<View>::SetUp();
        ASSERT_TRUE(loadBuiltArt(this->runner));
    }
    void TearDown() override {
        PackagedLevelPlay<View>::TearDown();
        unloadBuiltArt();
    }
};

}  // namespace zumora::testing
