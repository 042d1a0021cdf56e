/*
 * Checks the services that tie the game to its device and backend, mostly through local or fake
 * versions that keep a journal of calls. A service is swapped with install(), which hands back the
 * previous instance so the test can restore it. Journals are compared by operation name and
 * arguments, and keys appear in them as "set", not by value. The backend tests use a store in a
 * temporary folder: saveQueued() queues a record, load() leaves a callback, and poll(), called
 * directly or through the frame loop, applies the saves and answers the loads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/loop/FrameLoop.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Trace.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/GameBackend.h"
#include "engine/device/InstallAttribution.h"
#include "engine/device/PushService.h"
#include "engine/device/RatingService.h"
#include "engine/device/SessionAnalytics.h"
#include "engine/store/LocalStore.h"
#include "fakes/FakePushService.h"
#include "fakes/FakeRatingService.h"

using namespace engine::device;
using engine::core::TraceCapture;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

TEST(DeviceInfoTest, OnlyWebAndMailLinksReachTheSystemHandler) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case, and a raw space or line break anywhere refuses
    // the link, while "%20" passes. Three of the nine links reach the opener.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:?subject=Maths&body=Try%20it", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://x", false},
        {"", false},
    };
    std::vector<std::string> opened;
    // The opener holds a reference to the local list, so it has to be taken out again before this
    // test returns.
    DeviceInfo::setLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    TraceCapture trace;
    for (const Case& c : cases) EXPECT_EQ(DeviceInfo::openLink(c.url), c.opened) << c.url;
    DeviceInfo::setLinkOpener(nullptr);
    EXPECT_EQ(opened.size(), 3u);
    // A refused link must not be copied into the trace.
    EXPECT_FALSE(trace.contains("passwd"));
}

TEST(DeviceInfoTest, ScreenAndSystemDescription) {
    DeviceInfo::setScreenSize(2048, 1536);
    EXPECT_EQ(DeviceInfo::screenWidth(), 2048);
    EXPECT_EQ(DeviceInfo::screenHeight(), 1536);
    // A zero size must not be reported back as a zero width.
    DeviceInfo::setScreenSize(0, 0);
    EXPECT_GT(DeviceInfo::screenWidth(), 0);
    // Position 0 makes this a starts-with test, which ties it to the platform the tests run on.
    EXPECT_EQ(DeviceInfo::osDescription().rfind("Linux", 0), 0u);
}

TEST(SessionAnalyticsTest, LocalStandInNotesCallsWithoutKeepingKeysOrIds) {
    auto local = std::make_shared<LocalSessionAnalytics>();
    auto previous = SessionAnalytics::install(local);
    TraceCapture trace;
    SessionAnalytics::current().start("0123456789abcdef0123456789abcdef", "17000000000001234");
    SessionAnalytics::current().screen("SplashScreen");
    SessionAnalytics::current().event("AppOpened");
    SessionAnalytics::current().event("TopicScreen-Opened", {{"Player", "2"}});
    SessionAnalytics::current().pause();
    SessionAnalytics::current().resume();
    SessionAnalytics::install(previous);

    EXPECT_TRUE(local->started());
    // Both events are noted under the one operation "event"; their names are found only in the
    // arguments.
    EXPECT_EQ(local->journal().operations(),
              (std::vector<std::string>{"start", "screen", "event", "event", "pause", "resume"}));
    EXPECT_EQ(local->journal().calls()[0].args, (std::vector<std::string>{"set", "set"}));
    // Parameters follow the event name, each joined as key=value.
    EXPECT_EQ(local->journal().last("event")->args, (std::vector<std::string>{"TopicScreen-Opened", "Player=2"}));
    EXPECT_TRUE(trace.text().empty());
}

TEST(InstallAttributionTest, LocalStandInNotesTheDeveloperKeyOnlyAsSet) {
    LocalInstallAttribution local;
    // An absent store id is allowed and is noted in words, so the journal shows which form of the
    // call was made.
    local.setDeveloperKey("AbCdEfGhIjKlMnOpQrStUv", std::nullopt);
    local.sendTracking();
    EXPECT_EQ(local.journal().operations(), (std::vector<std::string>{"setDeveloperKey", "sendTracking"}));
    EXPECT_EQ(local.journal().calls()[0].args, (std::vector<std::string>{"set", "without store id"}));
}

TEST(DesktopExtensionsTest, PushAndRatingAreUnsupportedHere) {
    // Nothing is installed in this test, so current() answers with the service already in place on
    // this platform.
    EXPECT_FALSE(PushService::current().isSupported());
    EXPECT_FALSE(PushService::current().notificationsAvailable());
    EXPECT_FALSE(RatingService::current().isSupported());
}

TEST(FakeExtensionsTest, PushFakeEmitsTokenAndOpenedNotification) {
    auto fake = std::make_shared<zumora::fakes::FakePushService>();
    auto previous = PushService::install(fake);
    std::vector<std::string> heard;
    // Handlers are given by position: the first hears tokens, the fifth hears resumed
    // notifications. A null slot means nobody listens for that event.
    PushService::current().setHandlers(
        {[&](const std::string& t) { heard.push_back("token " + t); }, nullptr, nullptr, nullptr,
         [&](const std::string& p) { heard.push_back("resume " + p); }, nullptr});
    PushService::current().setTags({"p1"});
    fake->emitToken("tok");
    fake->emitResumed("{\"aps\":1}");
    // An event whose handler is null must pass without a call, so the list below keeps its two
    // entries.
    fake->emitAlertDismissed("ignored: no handler");
    PushService::install(previous);
    EXPECT_EQ(heard, (std::vector<std::string>{"token tok", "resume {\"aps\":1}"}));
    EXPECT_EQ(fake->journal.last("setTags")->args, (std::vector<std::string>{"p1"}));
}

class LocalGameBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zumora-backend-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; an old store would
        // bring its queued saves into this test.
        fs::remove_all(dir);
        engine::core::AppFolders::setData(dir);
    }
    void TearDown() override {
        engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LocalGameBackendTest, SavedRecordsAreLoadedBackOnALaterFrame) {
    TraceCapture trace;
    LocalGameBackend backend;
    backend.start("GAMEID0123456789", "GAMEKEY012345678", "1.0");
    // A record that brings its own id keeps it. The level record below has none, so it is given a
    // generated one of ID_LENGTH characters.
    std::string playerId = backend.saveQueued("BackendPlayerVO", json{{"id", "1700000000000123"}, {"coins", 40}}, true);
    std::string levelId = backend.saveQueued("BackendLevelVO", json{{"score", 3}});
    EXPECT_EQ(playerId, "1700000000000123");
    EXPECT_EQ(levelId.size(), LocalGameBackend::ID_LENGTH);
    EXPECT_EQ(backend.queuedSaves(), 2u);

    std::optional<json> player, missing;
    bool answered = false;
    backend.load("BackendPlayerVO", playerId, [&](const std::optional<json>& r) {
        player = r;
        answered = true;
    });
    backend.load("BackendPlayerVO", "nobody", [&](const std::optional<json>& r) { missing = r; });
    EXPECT_FALSE(answered) << "loads answer on a later frame";
    // The player was saved and asked for before any poll, so this one call must apply the queued
    // saves first and answer the loads second.
    backend.poll();
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ((*player)["coins"], 40);
    EXPECT_FALSE(missing.has_value());
    EXPECT_EQ(backend.queuedSaves(), 0u);

    backend.logEvent("level-summary", json{{"stars", 2}});
    backend.logError("TypeError", "Uncaught Error: boom");
    // Saves and loads leave no entry in the journal; only the start, the event and the error do.
    EXPECT_EQ(backend.journal().operations(), (std::vector<std::string>{"start", "event", "error"}));
    EXPECT_EQ(backend.journal().calls()[0].args[0], "set");
    // Neither the key nor a player's id may leak into the trace.
    EXPECT_FALSE(trace.contains("GAMEKEY"));
    EXPECT_FALSE(trace.contains("1700000000000123"));
}

TEST_F(LocalGameBackendTest, QueuedSavesSurviveARestartBeforeTheyWereApplied) {
    {
        // This backend is destroyed without a poll, so its save exists only in the stored queue.
        LocalGameBackend backend;
        backend.saveQueued("BackendPushVO", json{{"id", "push1"}, {"open_method", "resume"}});
    }
    // Closing the stores makes the second backend read the queue from disk and not from a store
    // still open in memory.
    engine::store::LocalStore::closeAll();
    LocalGameBackend backend;
    EXPECT_EQ(backend.queuedSaves(), 1u);
    backend.poll();
    std::optional<json> push;
    backend.load("BackendPushVO", "push1", [&](const std::optional<json>& r) { push = r; });
    backend.poll();
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ((*push)["open_method"], "resume");
}

TEST_F(LocalGameBackendTest, AQueueEntryOfAnotherShapeIsPassedOverNotThrown) {
    // Writes the queue by hand: a bare number, a type that is a number, an id that is a number,
    // and one good entry. The good one stands last, so giving up at a bad entry would lose it.
    engine::store::LocalStore::open(LocalGameBackend::QUEUE_STORE)
        ->addObject(LocalGameBackend::QUEUE_KEY,
                    json::array({1, json{{"type", 7}, {"record", {{"id", "x"}}}}, json{{"type", "T"}, {"record", {{"id", 5}}}},
                                 json{{"type", "T"}, {"record", {{"id", "ok"}}}}}));
    LocalGameBackend backend;
    EXPECT_NO_THROW(backend.poll());
    std::optional<json> ok;
    backend.load("T", "ok", [&](const std::optional<json>& r) { ok = r; });
    backend.poll();
    EXPECT_TRUE(ok.has_value());
    // The bad entries must not linger either, or each later start would meet them again.
    EXPECT_EQ(backend.queuedSaves(), 0u);
}

TEST_F(LocalGameBackendTest, TheFrameLoopAnswersLoadsByItself) {
    // Installed before the backend exists. This test never calls poll(), so runFrame() alone has
    // to drive the backend.
    auto loop = std::make_shared<engine::loop::FrameLoop>();
    auto previous = engine::loop::FrameLoop::install(loop);
    {
        LocalGameBackend backend;
        backend.saveQueued("BackendPlayerVO", json{{"id", "p1"}, {"grade", 3}});
        std::optional<json> loaded;
        backend.load("BackendPlayerVO", "p1", [&](const std::optional<json>& r) { loaded = r; });
        loop->runFrame(16);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ((*loaded)["grade"], 3);
        // This load is still waiting when the backend goes out of scope. The frame run after the
        // block must not call it.
        backend.load("BackendPlayerVO", "p1", [](const std::optional<json>&) { FAIL() << "backend gone"; });
    }
    loop->runFrame(16);
    engine::loop::FrameLoop::install(previous);
}

}  // namespace
