/*
 * Drives a facade with scripted mediators, commands and proxies and compares the order of what
 * they write into one shared log. A sent notification walks the listeners of its name by position
 * while handlers may add, remove or send again, so most expected lists follow from how that walk
 * meets a list that changes under it. The fixture owns the facade and the log, and the helpers
 * keep a reference to that log. Other tests cover how long mediators live, replacement under a
 * used name, and how bodies are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"

using namespace engine::mvc;

namespace {

using Log = std::vector<std::string>;

// A mediator that writes "name:notification" for each delivery and runs an optional action
// on its first delivery of the notification named in `actOn`.
class ScriptedMediator : public Mediator {
public:
    // The base takes the name by move, so the default label is read back through getMediatorName()
    // and not from the emptied parameter. A separate label tells two mediators of the same name
    // apart in the log.
    ScriptedMediator(std::string name, std::vector<std::string> interests, Log& log,
                     std::string label = {})
        : Mediator(std::move(name)), interests(std::move(interests)), log(log),
          label(label.empty() ? getMediatorName() : std::move(label)) {}

    std::vector<std::string> listNotificationInterests() const override { return interests; }
    void handleNotification(const Notification& n) override {
        log.push_back(label + ":" + n.getName());
        if (action && n.getName() == actOn) {
            // The action is moved out and the member cleared before the call, so a nested delivery
            // of the same notification can't run it again. The local copy also keeps the callable
            // alive while it runs, and the explicit null is needed because a moved-from
            // std::function has no specified state.
            auto once = std::move(action);
            action = nullptr;
            once(facade());
        }
    }
    void onRegister() override { log.push_back(label + "+"); }
    void onRemove() override { log.push_back(label + "-"); }

    std::string actOn = "tick";
    std::function<void(Facade&)> action;

private:
    std::vector<std::string> interests;
    Log& log;
    std::string label;
};

class FacadeTest : public ::testing::Test {
public:
    // Registers at once, so the log gets "name+" before the caller has the pointer. The facade is
    // left holding a reference too, which the lifetime tests have to count in.
    std::shared_ptr<ScriptedMediator> add(const std::string& name,
                                          std::vector<std::string> interests = {"tick"},
                                          const std::string& label = {}) {
        auto m = std::make_shared<ScriptedMediator>(name, std::move(interests), log, label);
        facade->registerMediator(m);
        return m;
    }
    // Only the deliveries, without the registration and removal marks.
    Log deliveries() const {
        // Marks such as "A+" and "A-" have no colon, while "A:tick" has one, so the colon alone
        // separates deliveries from the rest.
        Log out;
        for (const auto& line : log)
            if (line.find(':') != std::string::npos) out.push_back(line);
        return out;
    }

    std::shared_ptr<Facade> facade = std::make_shared<Facade>();
    Log log;
};

// One change made to the listener list in the middle of a delivery, with the full delivery order
// that must come out of it.
struct DeliveryCase {
    const char* label;
    // What the middle listener B does during the first "tick".
    std::function<void(FacadeTest&, Facade&)> actionOfB;
    Log expected;
};

class LiveListDelivery : public FacadeTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(LiveListDelivery, FollowsTheLiveListByPosition) {
    add("A");
    auto b = add("B");
    add("C");
    // D doesn't listen for "tick", so it shows up only in the case where B sends "inner".
    add("D", {"inner"});
    const DeliveryCase& c = GetParam();
    // The references held by this closure stay valid because the action runs inside the
    // sendNotification call below.
    b->action = [this, &c](Facade& f) { c.actionOfB(*this, f); };
    log.clear();
    facade->sendNotification("tick");
    EXPECT_EQ(deliveries(), c.expected);
}

// B stands at position 1 of A, B, C when it acts. If B or A is removed, C slides from position 2
// to 1, and the walk goes on at 2, past the end, so C is missed. Removing C itself also ends the
// walk after B. A new E is appended at position 3 and is still reached. A second C is appended in
// the same way, while the first one keeps its entry, so both are called.
INSTANTIATE_TEST_SUITE_P(
    Facade, LiveListDelivery,
    ::testing::Values(
        DeliveryCase{"SelfRemovalSkipsTheNext",
                     [](FacadeTest&, Facade& f) { f.removeMediator("B"); },
                     {"A:tick", "B:tick"}},
        DeliveryCase{"RemovingAnEarlierListenerSkipsTheNext",
                     [](FacadeTest&, Facade& f) { f.removeMediator("A"); },
                     {"A:tick", "B:tick"}},
        DeliveryCase{"ALaterListenerRemovedIsNotCalled",
                     [](FacadeTest&, Facade& f) { f.removeMediator("C"); },
                     {"A:tick", "B:tick"}},
        DeliveryCase{"AListenerRegisteredDuringDeliveryIsReached",
                     [](FacadeTest& t, Facade&) { t.add("E"); },
                     {"A:tick", "B:tick", "C:tick", "E:tick"}},
        DeliveryCase{"ANestedSendCompletesBeforeTheOuterGoesOn",
                     [](FacadeTest&, Facade& f) { f.sendNotification("inner"); },
                     {"A:tick", "B:tick", "D:inner", "C:tick"}},
        DeliveryCase{"ADuplicateNameKeepsTheFirstListening",
                     [](FacadeTest& t, Facade&) { t.add("C", {"tick"}, "C2"); },
                     {"A:tick", "B:tick", "C:tick", "C2:tick"}},
        DeliveryCase{"RemoveAndReRegisterTheSameNameIsReachedOnce",
                     [](FacadeTest& t, Facade& f) {
                         // Removing C leaves A, B, and the new one then takes position 2, just
                         // where the walk continues. It is called once under its label C2, and the
                         // old C not at all.
                         f.removeMediator("C");
                         t.add("C", {"tick"}, "C2");
                     },
                     {"A:tick", "B:tick", "C2:tick"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Differs from the case where E joins during delivery: there the list never runs empty, here the
// only listener leaves before the new one arrives. Map then starts a list of its own that the
// running delivery doesn't walk.
TEST_F(FacadeTest, EmptiedListIsDroppedAndTheNewListenerWaitsForTheNextSend) {
    // The home screen is the only listener; it replaces itself by the domain map, which must
    // not get the same notification.
    auto home = add("Home", {"user_progress_loaded"});
    // The default is "tick", which is never sent here, so without this the replacement would not
    // run.
    home->actOn = "user_progress_loaded";
    home->action = [this](Facade& f) {
        f.removeMediator("Home");
        add("Map", {"user_progress_loaded"});
    };
    facade->sendNotification("user_progress_loaded");
    EXPECT_EQ(deliveries(), (Log{"Home:user_progress_loaded"}));
    log.clear();
    facade->sendNotification("user_progress_loaded");
    EXPECT_EQ(deliveries(), (Log{"Map:user_progress_loaded"}));
}

// The mediator sends a notification it listens for itself, from both hooks. Hearing it in
// onRegister shows that its entry was already in the list, and not hearing it in onRemove shows
// that the entry was already out.
TEST_F(FacadeTest, ListenerEntriesStandBeforeRegistrationAndGoBeforeRemoval) {
    struct Greeter : ScriptedMediator {
        using ScriptedMediator::ScriptedMediator;
        void onRegister() override { sendNotification("hello"); }
        void onRemove() override { sendNotification("hello"); }
    };
    auto g = std::make_shared<Greeter>("G", std::vector<std::string>{"hello"}, log);
    facade->registerMediator(g);
    EXPECT_EQ(deliveries(), (Log{"G:hello"}));
    log.clear();
    facade->removeMediator("G");
    EXPECT_TRUE(deliveries().empty());
    EXPECT_EQ(facade->listenerCount("hello"), 0u);
}

TEST_F(FacadeTest, MediatorRemovedByItsOwnHandlerStaysAliveUntilTheHandlerReturns) {
    // A screen that removes itself and then still touches its own fields, as the game's
    // screens do when they switch away inside a handler; ASan reports a use after free if the
    // facade dropped the last reference during the call.
    struct SelfRemover : Mediator {
        SelfRemover(Log& log) : Mediator("Self"), log(log) {}
        std::vector<std::string> listNotificationInterests() const override { return {"tick"}; }
        void handleNotification(const Notification&) override {
            // Once the local pointer of the test is gone, the facade's side holds the only
            // references, and this call gives up the registration while the handler is still on
            // the stack. The next line reads members of the same object.
            facade().removeMediator(getMediatorName());
            log.push_back(getMediatorName() + " still here");
        }
        Log& log;
    };
    // A weak pointer observes the mediator without keeping it alive, so expiry after the send
    // proves that the delivery kept no reference behind.
    std::weak_ptr<Mediator> watch;
    {
        auto m = std::make_shared<SelfRemover>(log);
        watch = m;
        facade->registerMediator(m);
    }
    facade->sendNotification("tick");
    EXPECT_TRUE(watch.expired());
    // Compares the whole log, because this line has no colon and deliveries() would drop it.
    EXPECT_EQ(log, (Log{"Self still here"}));
}

// The second mediator takes over the name, but the first keeps its place in the "tick" list. After
// the name is removed, that entry is what keeps the first alive and lets it answer with
// "Dup:tick", although hasMediator already says no.
TEST_F(FacadeTest, ReplacedMediatorIsFreedOnlyWithItsLastListenerEntry) {
    engine::core::TraceCapture trace;
    auto first = add("Dup");
    EXPECT_FALSE(trace.contains("second mediator"));
    auto second = add("Dup", {"tick"}, "Dup2");
    EXPECT_TRUE(trace.contains("a second mediator registered as Dup"));
    std::weak_ptr<Mediator> watchFirst = first;
    // Both local references must go before the checks, otherwise they would keep the mediators
    // alive and the weak pointer would prove nothing.
    first.reset();
    second.reset();
    EXPECT_EQ(facade->retrieveMediator("Dup")->getMediatorName(), "Dup");
    facade->removeMediator("Dup");  // takes out the second one's entries only
    EXPECT_FALSE(watchFirst.expired());
    log.clear();
    facade->sendNotification("tick");
    EXPECT_EQ(deliveries(), (Log{"Dup:tick"}));
    EXPECT_FALSE(facade->hasMediator("Dup"));
}

TEST_F(FacadeTest, RemovingAnUnknownNameDoesNothing) {
    EXPECT_EQ(facade->removeMediator("Nobody"), nullptr);
    EXPECT_EQ(facade->removeProxy("Nobody"), nullptr);
    EXPECT_EQ(facade->retrieveProxy("Nobody"), nullptr);
    facade->removeCommand("nothing");
    facade->sendNotification("nobody listens");
    EXPECT_TRUE(log.empty());
}

// An instance may be gone after its execute, so what the test needs to see is kept in static
// members. The id comes from the running count, which makes every new instance visible as a new
// number in seen.
class CountingCommand : public Command {
public:
    static inline int made = 0;
    static inline std::vector<int> seen;
    CountingCommand() : id(++made) {}
    void execute(const Notification& n) override {
        seen.push_back(id);
        lastBody = n.bodyNumber(-1);
        // Sent from inside execute, so listeners of "answered" are called before the facade moves
        // on to the next listener of the outer notification.
        sendNotification("answered", lastBody * 2);
    }
    static inline double lastBody = 0;

private:
    int id;
};

TEST_F(FacadeTest, CommandGetsAFreshInstancePerDeliveryAndRunsFirst) {
    // Static members keep their values between tests, and the expected ids 1 and 2 count from
    // zero.
    CountingCommand::made = 0;
    CountingCommand::seen.clear();
    facade->registerCommand<CountingCommand>("inc_score");
    auto screen = add("Score", {"inc_score", "answered"});
    facade->sendNotification("inc_score", 30);
    // The body is text this time. bodyNumber reads "12" as 12, so lastBody ends at 12 and not at
    // the fallback of -1.
    facade->sendNotification("inc_score", std::string("12"));
    EXPECT_EQ(CountingCommand::seen, (std::vector<int>{1, 2}));
    EXPECT_DOUBLE_EQ(CountingCommand::lastBody, 12);
    // The command's own send is delivered inside the outer delivery, before the screen's turn.
    EXPECT_EQ(deliveries(),
              (Log{"Score:answered", "Score:inc_score", "Score:answered", "Score:inc_score"}));
    // Mapping the name again keeps one command listener.
    facade->registerCommand<CountingCommand>("inc_score");
    // The two are the command and the Score mediator. A second command entry would make it 3, and
    // removing the command leaves Score alone with 1.
    EXPECT_EQ(facade->listenerCount("inc_score"), 2u);
    facade->removeCommand("inc_score");
    EXPECT_FALSE(facade->hasCommand("inc_score"));
    EXPECT_EQ(facade->listenerCount("inc_score"), 1u);
}

class NamedProxy : public Proxy {
public:
    NamedProxy(std::string name, Log& log, std::string label)
        : Proxy(std::move(name)), log(log), label(std::move(label)) {}
    void onRegister() override { log.push_back(label + "+"); }
    void onRemove() override { log.push_back(label + "-"); }

private:
    Log& log;
    std::string label;
};

// The log must hold no "old-": the earlier proxy is displaced silently, so code that relies on
// onRemove for cleanup has to remove the old proxy first. An explicit removal does make the call
// and returns the proxy.
TEST_F(FacadeTest, ProxyOfAUsedNameReplacesTheEarlierWithoutItsRemovalCall) {
    facade->registerProxy(std::make_shared<NamedProxy>("LevelProxy", log, "old"));
    auto fresh = std::make_shared<NamedProxy>("LevelProxy", log, "new");
    facade->registerProxy(fresh);
    EXPECT_EQ(log, (Log{"old+", "new+"}));
    EXPECT_EQ(facade->retrieveProxy<NamedProxy>("LevelProxy"), fresh);
    EXPECT_TRUE(facade->hasProxy("LevelProxy"));
    EXPECT_EQ(facade->removeProxy("LevelProxy"), fresh);
    EXPECT_EQ(log.back(), "new-");
    EXPECT_FALSE(facade->hasProxy("LevelProxy"));
}

TEST_F(FacadeTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    engine::core::TraceCapture trace;
    auto a = add("A");
    add("B");
    // The mediator logs its delivery before it runs the action, so "A:tick" is present although
    // the handler throws.
    a->action = [](Facade&) { throw std::runtime_error("broken view"); };
    facade->sendNotification("tick");
    EXPECT_EQ(deliveries(), (Log{"A:tick", "B:tick"}));
    EXPECT_TRUE(trace.contains("broken view"));
}

TEST_F(FacadeTest, NotifiersSendThroughTheFacadeTheyWereRegisteredWith) {
    // A second facade becomes the global instance while the mediator is registered with the
    // fixture's one. Nobody listens on the global one, so a send that went through it would leave
    // no delivery in the log.
    auto installed = std::make_shared<Facade>();
    auto previous = Facade::install(installed);
    auto m = add("Mine", {"ping"});
    m->sendNotification("ping");
    EXPECT_EQ(deliveries(), (Log{"Mine:ping"}));
    EXPECT_EQ(&Facade::getInstance(), installed.get());
    // The installed facade is global state, so the previous one is put back for the tests that
    // follow.
    Facade::install(previous);
}

// A number gives no text, while text that parses gives both: "17" reads as 17 and "17". Text that
// doesn't parse, and an empty body, give the fallback of -1. A string literal is stored in the
// std::any as a pointer, not as a std::string, so it has a row of its own.
TEST(NotificationTest, BodyReadsAsNumberOrText) {
    struct Case {
        std::any body;
        double number;
        std::string text;
    };
    const Case cases[] = {
        {30, 30, ""},
        {2.5, 2.5, ""},
        {std::string("17"), 17, "17"},
        {std::string("x1"), -1, "x1"},
        {"7", 7, "7"},
        {std::any(), -1, ""},
        {true, 1, ""},
    };
    for (const Case& c : cases) {
        Notification n("n", c.body);
        EXPECT_DOUBLE_EQ(n.bodyNumber(-1), c.number) << c.text;
        EXPECT_EQ(n.bodyText(), c.text);
    }
}

}  // namespace
