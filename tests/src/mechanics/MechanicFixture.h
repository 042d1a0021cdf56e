#pragma once
#include <any>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RandomSource.h"
#include "engine/display/CustomEvent.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "support/PlayFixture.h"
#include "view/components/BubbleView.h"
#include "mechanics/MechanicView.h"

namespace zumora::testing {

// An answer event as the loop receives it, with the time it came at (from show()).
struct Heard {
    std::string type;
    double ms = 0;
    FeedbackPayload payload;
};

// One mechanic V alone on the headless stage, with a level model to count its needed pops into,
// observed through the four answer events it dispatches on the classic stage.
template <typename V>
class MechanicFixture : public PlayFixture {
protected:
    explicit MechanicFixture(int width = 1024, int height = 768) : PlayFixture(width, height) {}

    void SetUp() override {
        PlayFixture::SetUp();
        LevelProxy::LEVEL_TYPE.clear();
        LevelProxy::DEMO_FLAG = "true";
        AppConstants::instructionFlag = false;
        AppConstants::curMechanicCount = 0;
        for (std::string_view type : {MechanicView::START_TIMER, MechanicView::ON_CORRECT_ANS,
                                      MechanicView::ON_WRONG_ANS, MechanicView::ON_COMPLETE_QUESTION}) {
            AppConstants::stage->addEventListener(std::string(type), [this](engine::display::Event& e) {
                Heard h{e.type(), runner.clock().nowMs() - start, {}};
                if (auto* custom = dynamic_cast<engine::display::CustomEvent*>(&e))
                    if (auto* p = std::any_cast<FeedbackPayload>(&custom->customData())) h.payload = *p;
                heard.push_back(h);
            });
        }
    }
    void TearDown() override {
        view.reset();
        LevelProxy::LEVEL_TYPE.clear();
        LevelProxy::DEMO_FLAG.clear();
        AppConstants::instructionFlag = true;
        PlayFixture::TearDown();
    }

    // The one-question test level, registered once: the views add their needed pops to it.
    void useTestLevel() {
        if (level()) return;
        sources->text = testLevel(testItems(1), "1");
        LevelProxy::setSources(sources);
        facade->registerProxy(std::make_shared<LevelProxy>());
    }
    // A question of the mechanic with bubbles of these values (answer "3", number "2,3").
    std::shared_ptr<QuestionVO> questionOf(const std::string& mechanic, const std::string& mode,
                                           const std::vector<std::string>& values) {
        useTestLevel();
        auto q = std::make_shared<QuestionVO>();
        q->qmode = mode;
        q->mechanicType = mechanic;
        q->number = "2,3";
        q->answer = "3";
        q->qtext = "PICK";
        for (const auto& v : values) q->bubbles.push_back(std::make_shared<BubbleVO>(v, "blueBubble", ""));
        return q;
    }
    // The mechanic's view of the question, made as the loop makes it and put on the GPU stage;
    // event times count from here.
    std::shared_ptr<V> show(const std::shared_ptr<QuestionVO>& q) {
        asked = q;
        start = runner.clock().nowMs();
        view = V::create(q);
        runner.stage()->addChild(view);
        return view;
    }
    // Takes the view off as the loop does at the end of a question.
    void takeAway() {
        if (!view) return;
        view->remove();
        view->removeFromParent(true);
        view.reset();
    }

    int count(std::string_view type) const {
        return int(std::ranges::count_if(heard, [&](const Heard& h) { return h.type == type; }));
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.type);
        return out;
    }
    std::shared_ptr<BubbleView> bubbleOf(const std::string& value) const {
        for (auto& b : view->bubbles())
            if (b->value() == value) return b;
        return nullptr;
    }
    // A finger down and up on the bubble where it stands now.
    void tap(const std::shared_ptr<BubbleView>& bubble) {
        ASSERT_TRUE(bubble);
        const auto at = bubble->localToGlobal({0, 0});
        runner.tap(at.x, at.y);
        runner.frame();
    }

    // The demonstration conditions the level, the hand's flag and the mechanic's count give.
    struct DemoConditions {
        const char* name;
        bool flag;
        std::string demo;
        int earlier;
    };
    // Each way a question is shown without the hand: the flag clear, the level's demo off, or
    // a question after the mechanic's first.
    static std::vector<DemoConditions> noDemoConditions() {
        return {{"flag clear", false, "true", 0}, {"demo off", true, "false", 0}, {"later question", true, "true", 1}};
    }
    static void setDemoConditions(const DemoConditions& c) {
        AppConstants::instructionFlag = c.flag;
        LevelProxy::DEMO_FLAG = c.demo;
        AppConstants::curMechanicCount = c.earlier;
    }

    double start = 0;
    std::vector<Heard> heard;
    // The question shown last, and its view.
    std::shared_ptr<QuestionVO> asked;
    std::shared_ptr<V> view;
};

// A packaged level played through the game screen, its questions shown by the mechanic V as
// the root makes it, on a seeded random source.
template <typename V>
class PackagedLevelPlay : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        previous = engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(7));
        MechanicViews::add(V::NAME, [this](const std::shared_ptr<QuestionVO>& q) {
            auto view = V::create(q);
            shown = view;
            return view;
        });
    }
    void TearDown() override {
        PlayFixture::TearDown();
        engine::core::RandomSource::install(previous);
    }
    // The next question's view once all its bubbles are in (null when none comes within 3 s).
    std::shared_ptr<V> nextView() {
        for (int waited = 0; waited < 3000; waited += 50) {
            runner.advance(50);
            auto view = shown.lock();
            if (view && view != last && view->bubbles().size() == view->questionVO->bubbles.size())
                return last = view;
        }
        return nullptr;
    }
    // Without the art a bubble answers touches at its very centre only, and bubbles bob: the
    // tap goes where the bubble is at that moment; then 50 ms.
    void tapNow(const std::shared_ptr<BubbleView>& bubble) {
        const auto at = bubble->localToGlobal({0, 0});
        runner.tap(at.x, at.y);
        runner.advance(50);
    }
    // Every question answered right with these pops, and the play stored.
    void expectPlayedThrough(int trials, int pops) {
        runner.advance(900);
        ASSERT_EQ(summary().itemData.size(), std::size_t(trials));
        for (const auto& item : summary().itemData) EXPECT_EQ(item.isCorret, 1);
        EXPECT_EQ(summary().totalQues, pops);
        EXPECT_EQ(summary().totalCorrect, pops);
        EXPECT_EQ(sources->stored["User1"], trials);
    }

    std::shared_ptr<engine::core::RandomSource> previous;
    std::weak_ptr<V> shown;
    std::shared_ptr<V> last;
};

}  // namespace zumora::testing
