#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Frames.h"
#include "engine/anim/OwnedCall.h"
#include "engine/anim/Scope.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/core/LiveCount.h"
#include "engine/display/Event.h"
#include "engine/display/Quad.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/Stage.h"

using namespace engine::anim;
using engine::display::Event;

namespace {

// A view with its own scope, and a shared object (the stage, an overlay) it listens to.
class ScopeTest : public Frames {
protected:
    std::shared_ptr<engine::display::ScopedContainer> view = std::make_shared<engine::display::ScopedContainer>();
    std::shared_ptr<engine::display::Quad> overlay = std::make_shared<engine::display::Quad>(10, 10, 0);
    int runs = 0;
};

// One way of registering something that calls back later, tied to a scope, and how to make
// it due.
struct Kind {
    const char* name;
    std::function<void(ScopeTest&, Scope&)> add;
    std::function<void(ScopeTest&)> fire;
};

class ScopeKinds : public ScopeTest {
public:
    int& counter() { return runs; }
    std::shared_ptr<engine::display::Quad>& shared() { return overlay; }
    std::shared_ptr<Juggler>& clockOf() { return juggler; }
    std::shared_ptr<TimerQueue>& queueOf() { return timers; }
    void step(double ms) { run(ms); }
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list = {
        {"delayed call",
         [](ScopeTest& t, Scope& s) {
             auto& k = static_cast<ScopeKinds&>(t);
             k.clockOf()->delayedCall(0.1, [&k] { ++k.counter(); }, s);
         },
         [](ScopeTest& t) { static_cast<ScopeKinds&>(t).step(200); }},
        {"tween of a shared object",
         [](ScopeTest& t, Scope& s) {
             auto& k = static_cast<ScopeKinds&>(t);
             auto tween = Tween::create(k.shared(), 0.1);
             tween->animate(Property::ALPHA, 0).onComplete([&k] { ++k.counter(); }).tieTo(s);
             k.clockOf()->add(tween);
         },
         [](ScopeTest& t) { static_cast<ScopeKinds&>(t).step(200); }},
        {"one-shot timer",
         [](ScopeTest& t, Scope& s) {
             auto& k = static_cast<ScopeKinds&>(t);
             k.queueOf()->delayedCall(100, [&k] { ++k.counter(); }, s);
         },
         [](ScopeTest& t) { static_cast<ScopeKinds&>(t).step(200); }},
        {"tick listener of a shared timer",
         [](ScopeTest& t, Scope& s) {
             auto& k = static_cast<ScopeKinds&>(t);
             static std::shared_ptr<Timer> shared;
             shared = Timer::create(50, 0, k.queueOf());
             shared->addTickListener([&k] { ++k.counter(); }, s);
             shared->start();
         },
         [](ScopeTest& t) { static_cast<ScopeKinds&>(t).step(200); }},
        {"listener on a shared object",
         [](ScopeTest& t, Scope& s) {
             auto& k = static_cast<ScopeKinds&>(t);
             k.shared()->addEventListener("tap", s, [&k](Event&) { ++k.counter(); });
         },
         [](ScopeTest& t) { static_cast<ScopeKinds&>(t).shared()->dispatchEventWith("tap"); }},
    };
    return list;
}

TEST_F(ScopeKinds, EndingTheScopeCancelsEveryKind) {
    for (const Kind& kind : kinds()) {
        runs = 0;
        {
            Scope kept;
            kind.add(*this, kept);
            kind.fire(*this);
            EXPECT_GE(runs, 1) << kind.name << ": runs while its scope lives";
        }
        runs = 0;
        Scope ended;
        kind.add(*this, ended);
        ended.end();
        kind.fire(*this);
        EXPECT_EQ(runs, 0) << kind.name;
        EXPECT_FALSE(overlay->hasEventListener("tap")) << kind.name << ": the listener was detached";
    }
    EXPECT_EQ(juggler->size(), 0u);
}

TEST_F(ScopeTest, EndIsIdempotentAndUndoStepsRunOnce) {
    Scope scope;
    int undone = 0;
    scope.onEnd([&] { ++undone; });
    EXPECT_FALSE(scope.hasEnded());
    scope.end();
    scope.end();
    EXPECT_EQ(undone, 1);
    EXPECT_TRUE(scope.hasEnded());
    // A registration on an ended scope is undone at once and never runs.
    scope.onEnd([&] { ++undone; });
    EXPECT_EQ(undone, 2);
    EXPECT_EQ(overlay->addEventListener("tap", scope, [this](Event&) { ++runs; }), 0u);
    OwnedCall<void()> late{scope, [this] { ++runs; }};
    late();
    EXPECT_EQ(runs, 0);
}

// A button handler that switches the screen: it ends its own scope, and the last reference to
// its view goes, while it is still running. The view stays alive until it returns, and a
// second handler of the same scope on the same event does not run.
TEST_F(ScopeTest, ACallbackThatEndsItsOwnScopeWhileRunningIsSafe) {
    struct Screen : engine::display::ScopedContainer {
        std::string log;
    };
    auto screen = std::make_shared<Screen>();
    std::weak_ptr<Screen> watch = screen;
    Screen* raw = screen.get();
    overlay->addEventListener("tap", raw->scope(), [&screen, raw](Event&) {
        screen.reset();
        raw->scope().end();
        raw->log += "ran ";  // still alive: the listener holds it
    });
    overlay->addEventListener("tap", raw->scope(), [this](Event&) { ++runs; });
    overlay->dispatchEventWith("tap");
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(overlay->hasEventListener("tap"));
}

// Disposing a view ends its scope; what its callbacks captured is let go at once.
TEST_F(ScopeTest, DisposingAViewEndsItsScopeAndFreesWhatItsCallbacksHeld) {
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    OwnedCall<void()> call{view->scope(), [captured, this] { runs += *captured; }};
    juggler->delayedCall(0.1, [captured, this] { runs += *captured; }, view->scope());
    captured.reset();
    const auto clockItems = engine::core::LiveCounted<ClockItem>::liveCount();
    view->dispose();
    EXPECT_TRUE(watch.expired());
    EXPECT_LT(engine::core::LiveCounted<ClockItem>::liveCount(), clockItems);
    call();
    run(200);
    EXPECT_EQ(runs, 0);
}

// An owner that goes without ending its scope (the last reference dropped) is gone too.
TEST_F(ScopeTest, AnOwnerThatIsFreedIsGoneForItsCallbacks) {
    auto other = std::make_shared<engine::display::ScopedContainer>();
    OwnedCall<void()> call{other->scope(), [this] { ++runs; }};
    auto plain = std::make_shared<int>(0);
    OwnedCall<void()> weakly{OwnerRef(plain), [this] { ++runs; }};
    call();
    weakly();
    EXPECT_EQ(runs, 2);
    other.reset();
    plain.reset();
    call();
    weakly();
    EXPECT_EQ(runs, 2);
}

TEST_F(ScopeTest, ACallWithoutAnOwnerNeverRunsUnlessMadeUnowned) {
    std::weak_ptr<int> none;
    OwnedCall<void()> refused{OwnerRef(none), [this] { ++runs; }};
    refused();
    EXPECT_FALSE(refused);
    auto free = OwnedCall<void()>::unowned([this] { ++runs; });
    free();
    EXPECT_EQ(runs, 1);
}

}  // namespace
