#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/AppConstants.h"
#include "NetServicesFixture.h"
#include "engine/core/RandomSource.h"
#include "engine/device/GameBackend.h"
#include "engine/device/InstallAttribution.h"
#include "engine/device/SessionAnalytics.h"
#include "engine/display/Event.h"
#include "engine/display/EventDispatcher.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/BackendPlayerVO.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "support/GivenTo.h"

using json = nlohmann::json;
using namespace zumora;
using engine::device::CallJournal;

namespace {

// A run of the helper with the local backend, analytics and attribution stand-ins and the
// application's events in the test's hand.
class BackendHelperTest : public zumora::testing::NetServicesTest {
protected:
    std::shared_ptr<engine::device::LocalGameBackend> backend = std::make_shared<engine::device::LocalGameBackend>();
    std::shared_ptr<engine::device::LocalSessionAnalytics> analytics =
        std::make_shared<engine::device::LocalSessionAnalytics>();
    std::shared_ptr<engine::device::LocalInstallAttribution> attribution =
        std::make_shared<engine::device::LocalInstallAttribution>();
    std::shared_ptr<engine::display::EventDispatcher> app = std::make_shared<engine::display::EventDispatcher>();
    std::vector<std::pair<std::string, json>> posted;
    // The fixed seed makes the random tail of the session id the same in each run.
    engine::core::ScopedRandom random{std::make_shared<engine::core::SeededRandom>(7)};

    void SetUp() override {
        NetServicesTest::SetUp();
        engine::device::GameBackend::install(backend);
        engine::device::SessionAnalytics::install(analytics);
        engine::device::InstallAttribution::install(attribution);
        BackendHelper::application = app;
        // Log records are caught here as suffix and content, so a case can count the refreshes as
        // well as read them.
        zumora::RecordLog::give(std::make_shared<zumora::testing::LogTo>(
            [this](const std::string& suffix, const json& record) { posted.emplace_back(suffix, record); }));
        AppConstants::curUser = 1;
    }
    // Given fields override the defaults. An empty {} arrives as null, which update() would refuse
    // with an exception, hence the check. total_time is text while longest_session_time is a
    // number.
    static void player(const char* key, json fields) {
        json record = {{"SID", std::string("sid-") + key}, {"total_time", "0"}, {"longest_session_time", 0}};
        if (fields.is_object()) record.update(fields);
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, record);
    }
    // A missing player gives a null json, so reading a field of it yields null and fails the
    // comparison instead of throwing.
    static json record(const char* key) {
        auto value = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, key);
        return value ? *value : json();
    }
    void dispatch(const char* type) {
        engine::display::Event event(type);
        app->dispatchEvent(event);
    }
    // One reply can lead to more work, as a loaded record is followed by a save; ten rounds leave
    // room for such a chain to finish.
    void pollBackend() {
        for (int i = 0; i < 10; ++i) backend->poll();
    }
};

TEST_F(BackendHelperTest, FirstInitStartsEverythingOnceAndLaterOnesOnlyRefresh) {
    player("User1", {});
    BackendHelper::init();
    const std::string session = SessionConstants::SESSION_ID;
    BackendHelper::init();
    EXPECT_EQ(SessionConstants::SESSION_ID, session);
    EXPECT_TRUE(BackendHelper::isInitialized());
    int starts = 0;
    for (const auto& call : backend->journal().calls()) starts += call.operation == "start";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(attribution->journal().operations(), (std::vector<std::string>{"setDeveloperKey", "sendTracking"}));
    // Millisecond stamp followed by a draw of at most seven digits.
    const std::string stamp = std::to_string(static_cast<long long>(clock->epochMs()));
    // Besides asking for at least one drawn digit, this keeps the unsigned subtraction below from
    // wrapping round.
    ASSERT_GT(session.size(), stamp.size());
    EXPECT_EQ(session.substr(0, stamp.size()), stamp);
    EXPECT_LE(session.size() - stamp.size(), 7u);
    // The second init started the stretch again; it is counted once.
    clock->advance(60000);
    dispatch(engine::display::Event::DEACTIVATE);
    // 60000 ms are one minute; counting the stretch of both inits would give "2.00".
    EXPECT_EQ(record("User1")["total_time"], "1.00");
}

TEST_F(BackendHelperTest, StretchOfPlayIsAddedOnDeactivate) {
    player("User1", {{"total_time", "2.50"}, {"longest_session_time", 4}});
    BackendHelper::init();
    EXPECT_EQ(record("User1")["session_time"], 0);
    // Ten minutes: the total goes from 2.50 to 12.50, and the longest session from 4 to 10 because
    // the new stretch is longer.
    clock->advance(600000);
    dispatch(engine::display::Event::DEACTIVATE);
    EXPECT_EQ(record("User1")["total_time"], "12.50");
    EXPECT_EQ(record("User1")["longest_session_time"], 10);
}

TEST_F(BackendHelperTest, NinetyFiveSecondsAddOnePointFiveEightMinutes) {
    player("User2", {});
    AppConstants::curUser = 2;
    BackendHelper::startPLayerTimer();
    // 95000 / 60000 is 1.5833, and both the text total and the numeric longest session are rounded
    // to two decimals.
    clock->advance(95000);
    BackendHelper::endPLayerTimer();
    EXPECT_EQ(record("User2")["total_time"], "1.58");
    EXPECT_DOUBLE_EQ(record("User2")["longest_session_time"].get<double>(), 1.58);
}

TEST_F(BackendHelperTest, StretchIsCountedOnlyOnceAndNeverFromAnotherRunsStart) {
    // A session_time left by an earlier run is not this run's stretch.
    player("User1", {{"session_time", 5000000}});
    clock->advance(60000);
    BackendHelper::endPLayerTimer();
    // Still "0" and not "0.00": an end without a start in this run leaves the total unwritten.
    EXPECT_EQ(record("User1")["total_time"], "0");
    BackendHelper::startPLayerTimer();
    clock->advance(120000);
    BackendHelper::endPLayerTimer();
    BackendHelper::endPLayerTimer();  // a second deactivate without an activate
    EXPECT_EQ(record("User1")["total_time"], "2.00");
}

TEST_F(BackendHelperTest, ActivateStartsAStretchAgain) {
    player("User1", {});
    BackendHelper::init();
    clock->advance(30000);
    dispatch(engine::display::Event::DEACTIVATE);
    clock->advance(600000);  // away from the game
    dispatch(engine::display::Event::ACTIVATE);
    clock->advance(30000);
    dispatch(engine::display::Event::DEACTIVATE);
    // Two stretches of 30 seconds make one minute. The ten minutes away lie between an end and a
    // start, so they add nothing; counted, they would give "11.00".
    EXPECT_EQ(record("User1")["total_time"], "1.00");
}

// With no current player (before the first choice, or after the current one was reset) the
// time used to go to slot 2's record, and the deleted player's id was still refreshed.
TEST_F(BackendHelperTest, RegressionWithoutACurrentPlayerNoRecordIsGivenPlayTime) {
    player("User1", {});
    player("User2", {});
    for (int none : {-1, 0}) {
        AppConstants::curUser = none;
        BackendHelper::startPLayerTimer();
        clock->advance(60000);
        BackendHelper::endPLayerTimer();
    }
    EXPECT_EQ(record("User1")["total_time"], "0");
    EXPECT_EQ(record("User2")["total_time"], "0");
    // The current player reset during play: the deactivate counts nothing and refreshes nothing.
    BackendPlayerVO stored;
    // The backend must hold this player's record, or a refresh would find nothing and the count of
    // posts below would prove nothing.
    stored.id = "sid-User1";
    stored.logNum = 3;
    stored.saveQueued();
    pollBackend();
    AppConstants::curUser = 1;
    SessionConstants::SID = "sid-User1";
    BackendHelper::init();
    pollBackend();
    ASSERT_EQ(posted.size(), 1u);  // the refresh at the start, while the player was current
    // The reset comes while a stretch is running, so the deactivate finds a started timer but no
    // current player to credit.
    LocalStorage::resetUser1();
    clock->advance(60000);
    dispatch(engine::display::Event::DEACTIVATE);
    pollBackend();
    EXPECT_EQ(record("User2")["total_time"], "0");
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(BackendHelperTest, NoPlayerRecordSkipsTheTimers) {
    BackendHelper::startPLayerTimer();
    clock->advance(60000);
    BackendHelper::endPLayerTimer();
    EXPECT_FALSE(LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, "User2"));
}

TEST_F(BackendHelperTest, DeactivateRefreshesTheBackendRecordWithTheLocalPlayTime) {
    player("User1", {});
    BackendPlayerVO stored;
    stored.id = "sid-User1";
    stored.logNum = 3;
    stored.gender = "M";
    stored.saveQueued();
    pollBackend();
    SessionConstants::SID = "sid-User1";
    BackendHelper::init();
    // Lets the refresh begun by init finish first, so that what is read later comes from the
    // deactivate.
    pollBackend();
    clock->advance(120000);
    dispatch(engine::display::Event::DEACTIVATE);
    pollBackend();
    std::optional<json> refreshed;
    // The answer is handed to the callback during a later poll, so refreshed stays empty until
    // pollBackend has run.
    backend->load(BackendPlayerVO::TYPE, "sid-User1", [&](const std::optional<json>& r) { refreshed = r; });
    pollBackend();
    ASSERT_TRUE(refreshed);
    EXPECT_EQ((*refreshed)["total_time"], "2.00");
    // The local record holds this as a number, but the backend gets it as text: a whole 2 goes out
    // as "2", without the two decimals of the total.
    EXPECT_EQ((*refreshed)["longest_session_time"], "2");
    EXPECT_EQ((*refreshed)["logNum"], 3);  // the refresh does not count as a log
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, "1v0.playervo");
    EXPECT_EQ(posted.back().second["total_time_spent"], "2.00");
    // The local record has no gender, so this value can only come from the loaded backend record;
    // the post joins it with the local play time.
    EXPECT_EQ(posted.back().second["player_gender"], "M");
}

TEST_F(BackendHelperTest, RefreshWithoutABackendRecordOrLocalRecordDoesNothing) {
    // The load callback is called directly, first with no backend record at all, which must end
    // without a save or a post.
    BackendHelper::onEntityLoaded(std::nullopt);
    BackendHelper::onEntityLoaded(json{{"id", "x"}});  // no local record of slot 1
    pollBackend();
    EXPECT_EQ(backend->queuedSaves(), 0u);
    EXPECT_TRUE(posted.empty());
}

TEST_F(BackendHelperTest, DeviceEventsCarryTheirPropertiesAsText) {
    BackendHelper::logDeviceEvents("TopicScreen-Opened");
    BackendHelper::logDeviceEvents("Topic-2-Opened", json{{"Player", 2}});
    // Text goes out without quotes and numbers in their short form. A json object keeps its keys
    // sorted, so "a" comes before "n" however they are written.
    BackendHelper::logDeviceEvents("X", json{{"a", "b"}, {"n", 1.5}});
    const auto& calls = analytics->journal().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"TopicScreen-Opened"});
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"Topic-2-Opened", "Player=2"}));
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"X", "a=b", "n=1.5"}));
}

// Two significant digits were tried before three, so 120 went out as "1.2e+02".
TEST_F(BackendHelperTest, RegressionWholeNumberPropertiesAreSentAsPlainDigits) {
    BackendHelper::logDeviceEvents("X", json{{"coins", 120}, {"time", 1500.25}});
    EXPECT_EQ(analytics->journal().calls().back().args, (std::vector<std::string>{"X", "coins=120", "time=1500.25"}));
    // One significant digit already holds 100000 exactly, as "1e+05", so taking the shortest exact
    // form is not enough to get plain digits.
    EXPECT_EQ(BackendHelper::recordText(json(100000)), "100000");
}

TEST_F(BackendHelperTest, BackendEventsGoToTheGameBackend) {
    BackendHelper::logEvent("level-summary", json{{"lid", "L1"}});
    BackendHelper::logEvent("bare");
    const auto* last = backend->journal().last("event");
    // The journal's last event is the second call, which shows that an event without properties is
    // sent too, with its name as the first argument.
    ASSERT_TRUE(last);
    EXPECT_EQ(last->args.front(), "bare");
}

}  // namespace
