#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/anim/Tween.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/net/HttpClient.h"
#include "fakes/LoopbackServer.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "services/requests/DataService.h"
#include "support/FrameTestScreens.h"
#include "support/InProcessNetwork.h"
#include "support/LiveObjects.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/shared/ScreenMediator.h"

using namespace zumora;
namespace support = zumora::testing;

namespace {

// What a screen left pending has done.
struct Ran {
    int button = 0, tween = 0, timer = 0, reply = 0, effect = 0;
    int total() const { return button + tween + timer + reply + effect; }
};

// A game screen in the middle of things: a button under a finger, a tween of a shared overlay,
// a timer, a request to the game-data server and a pop burst, all still pending.
class BusyScreen : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "GameScreenMediator";
    BusyScreen(Ran& ran, std::shared_ptr<engine::display::Quad> overlay, std::string address)
        : ScreenMediator(NAME), ran(ran), overlay(std::move(overlay)), address(std::move(address)) {}

    void onRegister() override {
        auto view = std::make_shared<engine::display::DisplayObjectContainer>();
        setViewComponent(view);
        starHelper::stageRef->addChild(view);
        auto button = std::make_shared<engine::display::Quad>(100, 100, 0x00FF00);
        button->setX(200);
        button->setY(200);
        view->addChild(button);
        StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON, this, &BusyScreen::onButton);

        engine::anim::Juggler::main()
            .tween(overlay, 0.5)
            ->animate(engine::anim::Property::ALPHA, 0)
            .onComplete([this] { ++ran.tween; })
            .tieTo(scope());
        engine::anim::TimerQueue::main()->delayedCall(300, [this] { ++ran.timer; }, scope());
        DataService::sendData(address, "GET", std::nullopt,
                              {scope(), [this](const std::optional<nlohmann::json>&) { ++ran.reply; }}, true,
                              {scope(), [this] { ++ran.reply; }});
        auto bubble = std::make_shared<engine::display::Quad>(40, 40);
        view->addChild(bubble);
        FWHelper::addPopAnim(bubble, {scope(), [this] { ++ran.effect; }});
    }
    void onButton(engine::display::TouchEvent&) { ++ran.button; }

private:
    Ran& ran;
    std::shared_ptr<engine::display::Quad> overlay;
    std::string address;
};

class ScreenScope : public ::testing::Test {
protected:
    void SetUp() override {
        server.addStandardRoutes();
        network.serve(server);
        starHelper::stageRef = runner.stage();
        AppConstants::stage = classic;
        AppConstants::stageRef = classicRoot;
        classic->addChild(classicRoot);
        runner.stage()->addChild(overlay);
        facade = ApplicationFacade::createInstance();
        support::FrameScreens::install();
        ScreenRegistry::addScreenClass(BusyScreen::NAME, [this] {
            // A slow service: the reply is still out when the screen goes.
            return std::make_shared<BusyScreen>(ran, overlay, server.url("/slow/300"));
        });
        MvcHelper::stopOnUnknownScreen = false;
    }
    void TearDown() override {
        FWHelper::cancelEffects();
        starHelper::removeAll();
        starHelper::stageRef.reset();
        AppConstants::stage.reset();
        AppConstants::stageRef.reset();
        engine::anim::Juggler::main().killAll();
        engine::mvc::Facade::install(nullptr);
        MvcHelper::stopOnUnknownScreen = true;
    }
    // Frames until every reply on its way has come, then for a second.
    void settle() {
        network.settle([this] { runner.frame(); });
        runner.advance(1000);
    }

    engine::app::HeadlessRunner runner{1024, 768};
    fakes::LoopbackServer server;
    support::InProcessNetwork network;
    std::shared_ptr<engine::display::Stage> classic = std::make_shared<engine::display::Stage>(1024, 768);
    std::shared_ptr<engine::display::DisplayObjectContainer> classicRoot =
        std::make_shared<engine::display::DisplayObjectContainer>();
    std::shared_ptr<engine::display::Quad> overlay = std::make_shared<engine::display::Quad>(50, 50, 0);
    std::shared_ptr<ApplicationFacade> facade;
    Ran ran;
};

// The screen is switched away while a finger is on its button and its tween, timer, reply
// and pop burst are pending: none of them runs (under the sanitisers, none touches the freed
// screen). Staying on the screen, every one of them runs, so the test sees each kind.
TEST_F(ScreenScope, NothingAScreenLeftPendingRunsOnceItIsGone) {
    for (bool leave : {false, true}) {
        ran = Ran{};
        MvcHelper::registerMediator(BusyScreen::NAME);
        runner.touch("began", 250, 250);
        runner.frame();
        ASSERT_EQ(engine::net::HttpClient::shared().pending(), 1u);
        if (leave) MvcHelper::registerMediator("MacrolevelScreenMediator", BusyScreen::NAME, false);
        runner.touch("ended", 250, 250);
        runner.frame();
        settle();
        if (leave) {
            EXPECT_EQ(ran.total(), 0) << "button " << ran.button << ", tween " << ran.tween << ", timer " << ran.timer
                                      << ", reply " << ran.reply << ", effect " << ran.effect;
            MvcHelper::removeMediator("MacrolevelScreenMediator");
        } else {
            EXPECT_EQ(ran.button, 1);
            EXPECT_EQ(ran.tween, 1);
            EXPECT_EQ(ran.timer, 1);
            EXPECT_EQ(ran.reply, 1);
            EXPECT_EQ(ran.effect, 1);
            MvcHelper::removeMediator(BusyScreen::NAME);
        }
    }
}

// A switch away from a busy screen leaves nothing of it alive: no display object, mediator,
// scope, tween, timer or request.
TEST_F(ScreenScope, LiveObjectCountsAreBackAfterAScreenSwitch) {
    auto before = support::LiveObjects::now();
    MvcHelper::registerMediator(BusyScreen::NAME);
    runner.frame();
    MvcHelper::registerMediator("MacrolevelScreenMediator", BusyScreen::NAME, false);
    MvcHelper::removeMediator("MacrolevelScreenMediator");
    settle();
    EXPECT_TRUE(support::LiveObjects::backTo(before));
}

// The app's exits leave no effect pending: the burst goes and its callback never runs.
TEST_F(ScreenScope, ExitGameLeavesNoEffectPending) {
    MvcHelper::registerMediator(BusyScreen::NAME);
    FWHelper::addCoinAnimtion(100, 100, std::nullopt, engine::anim::OwnedCall<void()>::unowned([this] { ++ran.effect; }));
    FWHelper::ExitGame();
    settle();
    EXPECT_EQ(ran.effect, 0);
    EXPECT_EQ(ran.total(), 0);
}

}  // namespace
