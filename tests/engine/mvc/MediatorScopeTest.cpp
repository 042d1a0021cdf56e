#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Event.h"
#include "engine/display/Quad.h"
#include "engine/mvc/Facade.h"

using namespace engine::mvc;
using engine::display::Event;

namespace {

// A screen that listens on a shared object (the stage) with a member function, and can
// switch itself away from inside that handler.
class ListeningScreen : public Mediator {
public:
    explicit ListeningScreen(std::shared_ptr<engine::display::Quad> stage) : Mediator("ListeningScreen"), stage(std::move(stage)) {}
    void onRegister() override { this->stage->addEventListener("tap", this, &ListeningScreen::onTap); }
    void onTap(Event&) {
        ++taps;
        if (leaveOnTap) facade().removeMediator(getMediatorName());
        lastName = getMediatorName();  // still alive after its own removal
    }
    std::shared_ptr<engine::display::Quad> stage;
    int taps = 0;
    bool leaveOnTap = false;
    std::string lastName;
};

class MediatorScope : public ::testing::Test {
protected:
    std::shared_ptr<Facade> facade = std::make_shared<Facade>();
    std::shared_ptr<Facade> previous = Facade::install(facade);
    std::shared_ptr<engine::display::Quad> stage = std::make_shared<engine::display::Quad>(10, 10, 0);
    void TearDown() override { Facade::install(previous); }
};

// Removing the screen ends its scope: its listener on the shared stage is gone at once,
// even while someone still holds the mediator.
TEST_F(MediatorScope, RemovalEndsTheScreensScope) {
    auto screen = std::make_shared<ListeningScreen>(stage);
    facade->registerMediator(screen);
    stage->dispatchEventWith("tap");
    EXPECT_EQ(screen->taps, 1);
    facade->removeMediator("ListeningScreen");
    EXPECT_TRUE(screen->scope().hasEnded());
    EXPECT_FALSE(stage->hasEventListener("tap"));
    stage->dispatchEventWith("tap");
    EXPECT_EQ(screen->taps, 1);
}

// A mediator is its own weak owner: once freed, its member listener does nothing.
TEST_F(MediatorScope, AFreedMediatorsMemberListenerDoesNothing) {
    auto screen = std::make_shared<ListeningScreen>(stage);
    screen->onRegister();
    std::weak_ptr<ListeningScreen> watch = screen;
    screen.reset();
    EXPECT_TRUE(watch.expired());
    stage->dispatchEventWith("tap");  // ASan: no call into the freed screen
    EXPECT_FALSE(stage->hasEventListener("tap"));
}

// A button that switches the screen away: the facade held the screen last, and the handler
// goes on after the removal.
TEST_F(MediatorScope, AScreenThatRemovesItselfFromItsHandlerIsSafe) {
    auto screen = std::make_shared<ListeningScreen>(stage);
    screen->leaveOnTap = true;
    std::weak_ptr<ListeningScreen> watch = screen;
    facade->registerMediator(screen);
    screen.reset();
    stage->dispatchEventWith("tap");
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(facade->hasMediator("ListeningScreen"));
}

}  // namespace
