#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "engine/store/StoreDatabase.h"
#include "model/AppConstants.h"
#include "services/logger/EventLogger.h"
#include "services/logger/HttpStatus.h"
#include "services/logger/PersistentQueue.h"
#include "services/logger/PersistentStore.h"
#include "services/logger/QueueEvent.h"
#include "services/logger/RestService.h"
#include "services/logger/createUID.h"
#include "support/CaseName.h"
#include "MakerServicesFixture.h"

using json = nlohmann::json;
using engine::store::LocalStore;
using zumora::EventLogger;
using zumora::HttpStatus;
using zumora::PersistentQueue;
using zumora::PersistentStore;
using zumora::QueueEvent;
using zumora::RestService;
using zumora::fakes::MakerServices;
using Service = MakerServices::Service;

namespace {

const std::string QUEUE = std::string(RestService::QUEUE_PREFIX) + zumora::AppConstants::CURRENT_APP;

class EventLoggerTest : public zumora::testing::MakerServicesTest {
protected:
    void TearDown() override {
        EventLogger::service.reset();
        MakerServicesTest::TearDown();
    }
    static void setLogging(MakerServices::Switches switches) { services->setSwitches(Service::Logging, switches); }
    // The "n" of every level record the service took, in arrival order.
    static std::vector<int> arrived() {
        std::vector<int> out;
        for (const json& record : services->loggedRecords("1v0.levelvo")) out.push_back(record.value("n", -1));
        return out;
    }
    static void log(int n) { EventLogger::logEvent("1v0.levelvo", {{"n", n}}); }
    // A new run: the sender and every open store are gone, what reached the disk stays.
    static void restart() {
        EventLogger::service.reset();
        LocalStore::closeAll();
    }
    static std::size_t queued() { return PersistentQueue(QUEUE).length(); }
};

TEST_F(EventLoggerTest, ALevelRecordTravelsAsTheJsonFieldOfAPostToItsSuffix) {
    EventLogger::logEvent("1v0.itemvo", json::array({{{"iid", "a"}}, {{"iid", "b"}}}));
    settleNetwork();
    auto seen = services->received(Service::Logging);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/zumora.1v0.itemvo");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(services->loggedRecords("1v0.itemvo")[0], json::parse(R"([{"iid":"a"},{"iid":"b"}])"));
    EXPECT_EQ(queued(), 0u);
}

TEST_F(EventLoggerTest, AFormPostCarriesTheRecordsMembersAsFields) {
    EventLogger::logData(services->base() + "feedback/insert",
                         {{"deviceid", "d1"}, {"message", "too hard"}, {"email", "p@x.org"}, {"os", "Linux"}});
    settleNetwork();
    auto seen = services->received(Service::Feedback);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields.find("message")->second, "too hard");
    EXPECT_EQ(seen[0].fields.find("email")->second, "p@x.org");
    EXPECT_EQ(seen[0].fields.count("json"), 0u);
}

TEST_F(EventLoggerTest, AJsonPostSendsItsDataAsAJsonBody) {
    EventLogger::getService().requestQueued("post", services->base() + "zumora.raw", {{"a", 1}}, true);
    settleNetwork();
    auto seen = services->received(Service::Logging);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(json::parse(seen[0].body), (json{{"a", 1}}));
}

TEST_F(EventLoggerTest, WithoutALoggingAddressNothingIsQueued) {
    engine::core::Settings::set(EventLogger::LOGGING_SETTING, "");
    log(1);
    EventLogger::logData("", {{"email", "p@x.org"}});
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(trace.contains("no logging address configured"));
    // A plain http address off this machine is no service address either.
    engine::core::Settings::set(EventLogger::LOGGING_SETTING, "http://logs.example.org");
    EXPECT_EQ(EventLogger::LOGGING_URL_START(), "");
}

// Offline for a while: every record waits, oldest at the head; once the service answers,
// the next record sends them all in the order they were made, each once.
TEST_F(EventLoggerTest, OfflineRecordsWaitAndLeaveInOrderOnceTheServiceAnswers) {
    setLogging({0, 200, true});  // no whole reply: as good as offline
    for (int n = 1; n <= 3; ++n) {
        log(n);
        settleNetwork();
    }
    EXPECT_EQ(queued(), 3u);
    EXPECT_TRUE(trace.contains("Logging Server not reachable (device probably offline). HttpStatus: 0"));
    const std::size_t tries = services->received(Service::Logging).size();
    EXPECT_EQ(tries, 3u);  // one try per record queued: the oldest, each time
    setLogging({});
    log(4);
    settleNetwork();
    // The three failed tries all were of record 1; then 1 to 4 went out once each.
    std::vector<int> all = arrived();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(std::vector<int>(all.begin() + 3, all.end()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queued(), 0u);
}

TEST_F(EventLoggerTest, AnUnreachableServerKeepsEveryRecord) {
    engine::core::Settings::set(EventLogger::LOGGING_SETTING, zumora::fakes::InProcessTransport::unserved(""));
    for (int n = 1; n <= 3; ++n) log(n);
    settleNetwork();
    EXPECT_EQ(queued(), 3u);
}

json onDisk(const std::string& store, const std::string& key);

struct StatusCase {
    const char* name;
    MakerServices::Switches answer;
    bool kept;
};

class EventLoggerStatusTest : public EventLoggerTest, public ::testing::WithParamInterface<StatusCase> {};

// An answer that says the request is wrong drops it and the next one goes at once. A server
// error, a redirect or a "try later" keeps it at the head: the queue waits before it tries
// again, records queued meanwhile only wait, and a redirect is never followed (the record would
// reach another address, or arrive without its body).
TEST_P(EventLoggerStatusTest, ARequestRefusedAsWrongIsDroppedAndOneTheServerFailedIsKept) {
    const StatusCase c = GetParam();
    setLogging(c.answer);
    log(1);
    log(2);
    settleNetwork();
    const int status = c.answer.redirect ? c.answer.redirect : c.answer.status;
    if (c.kept) {
        EXPECT_EQ(arrived(), (std::vector<int>{1}));
        EXPECT_EQ(queued(), 2u);
        EXPECT_TRUE(trace.contains("HttpStatus: " + std::to_string(status) + "; the request is kept and tried again in 5 s"))
            << trace.text();
        setLogging({});
        log(3);
        settleNetwork();
        EXPECT_EQ(arrived(), (std::vector<int>{1})) << "nothing is sent while the queue waits";
        advance(RestService::RETRY_BASE_MS);
        settleNetwork();
        EXPECT_EQ(arrived(), (std::vector<int>{1, 1, 2, 3}));
        EXPECT_EQ(queued(), 0u);
    } else {
        EXPECT_EQ(arrived(), (std::vector<int>{1, 2}));
        EXPECT_EQ(queued(), 0u);
        EXPECT_TRUE(trace.contains("Logging service queue request failed: Logging Server unreachable, HttpStatus: " +
                                   std::to_string(status)));
    }
    EXPECT_TRUE(services->received(Service::Sink).empty()) << "a redirect was followed";
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, EventLoggerStatusTest,
    ::testing::Values(StatusCase{"NotFound", {0, 404}, false}, StatusCase{"BadRequest", {0, 400}, false},
                      StatusCase{"Created", {0, 201}, false}, StatusCase{"ServerError", {0, 500}, true},
                      StatusCase{"BadGateway", {0, 502}, true}, StatusCase{"Unavailable", {0, 503}, true},
                      StatusCase{"TooManyRequests", {0, 429}, true},
                      StatusCase{"Found", MakerServices::Switches::redirecting(302, "/sink"), true},
                      StatusCase{"TemporaryRedirect", MakerServices::Switches::redirecting(307, "/sink"), true},
                      StatusCase{"PermanentRedirect", MakerServices::Switches::redirecting(308, "/sink"), true}),
    CaseName());

// A service that fails for an hour loses nothing: the record is tried again after 5, 10, 20...
// seconds, the count of tries kept in its stored record, and is given up only after its last
// try; the records behind it then go on.
TEST_F(EventLoggerTest, AFailingServiceRetriesWithAGrowingDelayAndGivesUpAfterTheLastTry) {
    setLogging({0, 500});
    log(1);
    settleNetwork();
    double delay = RestService::RETRY_BASE_MS;
    for (int tries = 1; tries < RestService::MAX_TRIES; ++tries) {
        ASSERT_EQ(arrived().size(), static_cast<std::size_t>(tries));
        const json stored = EventLogger::service->queue().peek().value_or(json());
        EXPECT_EQ(stored.value(RestService::TRIES, 0), tries);
        advance(delay - 1);
        settleNetwork();
        EXPECT_EQ(arrived().size(), static_cast<std::size_t>(tries)) << "tried again before its delay, try " << tries;
        advance(1);
        settleNetwork();
        delay = std::min(delay * 2, RestService::RETRY_MAX_MS);
    }
    EXPECT_EQ(arrived().size(), static_cast<std::size_t>(RestService::MAX_TRIES));
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(trace.contains("given up after 10 tries"));
    setLogging({});
    log(2);
    settleNetwork();
    EXPECT_EQ(arrived().back(), 2);
}

// A record kept longer than its greatest age goes at the next failed try; its count of tries
// and its age survive a restart.
TEST_F(EventLoggerTest, ARecordOlderThanItsAgeLimitIsGivenUpAtItsNextFailedTry) {
    setLogging({0, 500});
    log(1);
    settleNetwork();
    restart();
    const json stored = onDisk(QUEUE, PersistentQueue::ELEMENTS);
    ASSERT_EQ(stored.size(), 1u);
    const json record = onDisk(stored[0]["name"].get<std::string>(), "value");
    EXPECT_EQ(record.value(RestService::TRIES, 0), 1);
    EXPECT_TRUE(record.contains(RestService::QUEUED_AT));
    advance(RestService::MAX_AGE_MS + 1);
    log(2);
    settleNetwork();
    EXPECT_TRUE(trace.contains("given up after 2 tries"));
    EXPECT_EQ(queued(), 1u);  // record 2, kept after its own first failure
}

// A record whose acceptance was lost is sent again whole, its id with it, so the service can
// tell the copy.
TEST_F(EventLoggerTest, ARecordSentAgainCarriesItsOwnId) {
    setLogging({0, 502});
    EventLogger::logEvent("1v0.levelvo", {{"id", "rec-17"}, {"n", 1}});
    settleNetwork();
    setLogging({});
    advance(RestService::RETRY_BASE_MS);
    settleNetwork();
    auto records = services->loggedRecords("1v0.levelvo");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(records[1]["id"], "rec-17");
    EXPECT_EQ(queued(), 0u);
}

TEST_F(EventLoggerTest, AStoppedQueueWaitsForTheNextRecordAndSaysWhy) {
    setLogging({0, 200, true});  // no whole reply
    std::vector<QueueEvent> events;
    log(1);
    EventLogger::service->addEventListener(QueueEvent::QUEUE_PROCESSED, [&events](engine::display::Event& e) {
        events.push_back(static_cast<QueueEvent&>(e));
    });
    settleNetwork();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].httpStatus, 0);
    EXPECT_FALSE(events[0].success);
    EXPECT_FALSE(EventLogger::service->mProcessingQueue);
    setLogging({});
    settleNetwork();
    EXPECT_EQ(arrived().size(), 1u);  // nothing goes out on its own
    log(2);
    settleNetwork();
    EXPECT_EQ(arrived(), (std::vector<int>{1, 1, 2}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].httpStatus, 200);
    EXPECT_TRUE(events[1].success);
}

// Records made in one run and not sent leave with the first record of the next, oldest first.
TEST_F(EventLoggerTest, ARestartWithAFullQueueSendsTheOldestFirst) {
    setLogging({0, 503, false});
    for (int n = 1; n <= 5; ++n) log(n);
    settleNetwork();
    restart();
    setLogging({});
    settleNetwork();
    EXPECT_EQ(queued(), 5u);  // nothing is sent at start-up
    const std::size_t before = arrived().size();
    log(6);
    settleNetwork();
    std::vector<int> all = arrived();
    EXPECT_EQ(std::vector<int>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(queued(), 0u);
}

// What a killed process leaves behind is what the disk holds at that moment: read through a
// connection of its own, without the run's stores writing anything first.
json onDisk(const std::string& store, const std::string& key) {
    engine::store::StoreDatabase db(engine::core::AppFolders::data() / "localstores.sqlite");
    std::vector<engine::store::StoreDatabase::Row> rows;
    if (!db.load(store, rows)) return json();
    for (const auto& [k, text] : rows)
        if (k == key) return json::parse(text, nullptr, false);
    return json();
}

TEST_F(EventLoggerTest, AKillRightAfterQueueingLosesNothing) {
    setLogging({0, 503, false});
    log(1);
    log(2);
    settleNetwork();
    const json elements = onDisk(QUEUE, PersistentQueue::ELEMENTS);
    ASSERT_EQ(elements.size(), 2u);
    // Newest first; each payload is on disk too.
    std::vector<int> numbers;
    for (const json& e : elements)
        numbers.push_back(json::parse(onDisk(e["name"].get<std::string>(), "value")["data"]["json"].get<std::string>())["n"]);
    EXPECT_EQ(numbers, (std::vector<int>{2, 1}));
}

TEST_F(EventLoggerTest, AKillRightAfterASendDoesNotSendItAgain) {
    log(1);
    settleNetwork();
    ASSERT_EQ(arrived(), (std::vector<int>{1}));
    EXPECT_EQ(onDisk(QUEUE, PersistentQueue::ELEMENTS), json::array());
}

// Weeks offline: the queue keeps the newest records up to its bound, and the head that is out
// stays where it is.
TEST_F(EventLoggerTest, AFullQueueLetsItsOldestWaitingRecordsGo) {
    setLogging({0, 200, true});  // no whole reply
    auto service = std::make_shared<RestService>("BOUND", 3);
    auto post = [&service](int n) {
        service->requestQueued("post", services->base() + "zumora.1v0.levelvo", {{"json", json{{"n", n}}.dump()}},
                               false);
    };
    for (int n = 1; n <= 5; ++n) {
        post(n);
        settleNetwork();
    }
    EXPECT_EQ(service->queue().length(), 3u);
    EXPECT_TRUE(trace.contains("logging queue full"));
    setLogging({});
    post(6);
    settleNetwork();
    std::vector<int> all = arrived();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(std::vector<int>(all.end() - 3, all.end()), (std::vector<int>{4, 5, 6}));
}

TEST_F(EventLoggerTest, AFullQueueKeepsTheRequestInFlight) {
    setLogging({300, 200, false});  // the head stays out while the rest is queued
    auto service = std::make_shared<RestService>("BOUND", 2);
    auto post = [&service](int n) {
        service->requestQueued("post", services->base() + "zumora.1v0.levelvo", {{"json", json{{"n", n}}.dump()}},
                               false);
    };
    for (int n = 1; n <= 4; ++n) post(n);
    EXPECT_TRUE(service->mProcessingQueue);
    setLogging({});
    settleNetwork();
    EXPECT_EQ(arrived(), (std::vector<int>{1, 4}));
    EXPECT_EQ(service->queue().length(), 0u);
}

// A service gone while its request is out (the logger reset at the end of a run): the reply
// reaches nothing, and the request waits in the queue for the next run.
TEST_F(EventLoggerTest, AReplyAfterTheServiceIsGoneDoesNothing) {
    setLogging({300, 200, false});
    auto service = std::make_shared<RestService>("GONE");
    service->requestQueued("post", services->base() + "zumora.1v0.levelvo", {{"json", json{{"n", 1}}.dump()}}, false);
    ASSERT_TRUE(service->mProcessingQueue);
    service.reset();
    settleNetwork();
    EXPECT_EQ(PersistentQueue(std::string(RestService::QUEUE_PREFIX) + "GONE").length(), 1u);
    EXPECT_FALSE(trace.contains("Logging"));
}

// A stored address that is no service address (a damaged or altered store) would block the
// queue for good if it counted as "offline": it is dropped and the rest goes on.
TEST_F(EventLoggerTest, AStoredRequestToNoServiceAddressIsDropped) {
    EventLogger::getService().requestQueued("post", "file:///etc/passwd", {{"a", 1}}, false);
    log(2);
    settleNetwork();
    EXPECT_EQ(arrived(), (std::vector<int>{2}));
    EXPECT_EQ(queued(), 0u);
}

TEST_F(EventLoggerTest, ANewerPutToOneAddressReplacesTheWaitingOneButNotTheHead) {
    setLogging({300, 200, false});
    RestService& service = EventLogger::getService();
    const std::string put = services->base() + "zumora.put";
    log(1);  // in flight
    service.requestQueued("put", put, {{"v", 1}});
    service.requestQueued("put", put, {{"v", 2}});
    EXPECT_EQ(service.queue().length(), 2u);
    EXPECT_EQ(service.getFromCache(put), (json{{"v", 2}}));
    EXPECT_EQ(service.getFromCache(put, nullptr, std::string("tag")), std::nullopt);
    ASSERT_TRUE(service.queue().dequeue());  // the older put is gone; the newer one waits behind the head
    EXPECT_EQ(service.queue().peek().value()["data"], (json{{"v", 2}}));
    service.clearQueue();
    settleNetwork();
    EXPECT_EQ(arrived(), (std::vector<int>{1}));
}

TEST_F(EventLoggerTest, TheQueueSkipsEntriesWithoutContentAndTakesTheOlderIndexForm) {
    {
        auto index = LocalStore::open("Q");
        index->setObject(PersistentQueue::LEGACY_KEYS, json::array({"legacyA", "legacyB"}));
        index->setObject(PersistentQueue::ELEMENTS, json::array({{{"name", "newest"}, {"meta", nullptr}}}));
        index->flush();
        LocalStore::open("legacyA")->addObject("value", {{"n", "A"}});
        LocalStore::open("newest")->addObject("value", {{"n", "N"}});
        // "legacyB" has no payload: a damaged entry.
    }
    restart();
    PersistentQueue queue("Q");
    EXPECT_FALSE(LocalStore::open("Q")->containsKey(PersistentQueue::LEGACY_KEYS));
    EXPECT_EQ(queue.length(), 3u);
    // The older form's names join at the head end, in their order: legacyB, without content,
    // is the head and gives way to legacyA.
    EXPECT_EQ(queue.dequeue(), (json{{"n", "A"}}));
    EXPECT_TRUE(trace.contains("a queued request without content was dropped"));
    restart();
    PersistentQueue again("Q");
    EXPECT_EQ(again.length(), 1u);
    EXPECT_EQ(again.peek(), (json{{"n", "N"}}));
}

TEST(LoggerIds, AreOfTheAskedLengthFromTheSixtyTwoCharacters) {
    EXPECT_EQ(zumora::createUID(0), "");
    for (std::size_t length : {1u, 5u, 16u, 40u}) {
        const std::string id = zumora::createUID(length);
        EXPECT_EQ(id.size(), length);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string::npos)
            << id;
    }
    EXPECT_NE(zumora::createUID(), zumora::createUID());
}

TEST(LoggerStatuses, TellSuccessFromTransientFailure) {
    EXPECT_FALSE(HttpStatus::isSuccess(0));
    EXPECT_TRUE(HttpStatus::isSuccess(204));
    EXPECT_TRUE(HttpStatus::isSuccess(304));
    EXPECT_FALSE(HttpStatus::isSuccess(400));
    EXPECT_TRUE(HttpStatus::isTransientError(0));
    EXPECT_TRUE(HttpStatus::isTransientError(503));
    EXPECT_FALSE(HttpStatus::isTransientError(500));
    EXPECT_TRUE(QueueEvent(QueueEvent::QUEUE_PROCESSED, 404).success);
    EXPECT_FALSE(QueueEvent(QueueEvent::QUEUE_PROCESSED, 0).success);
}

TEST_F(EventLoggerTest, TheCacheReplacesMetadataAndRefusesUnknownKeysAndTheReservedName) {
    PersistentStore cache("C");
    EXPECT_EQ(cache.setMetaData("k", "eTag", "x"), std::optional<std::string>("object key not recognized"));
    cache.setObject("k", {{"v", 1}}, {{"eTag", "e1"}, {"other", 2}});
    EXPECT_EQ(cache.setMetaData("k", "name", "x"), std::optional<std::string>("'name' is reserved for internal use"));
    cache.setObject("k", {{"v", 2}}, {{"eTag", "e2"}});
    EXPECT_EQ(cache.getMetaData("k", "other"), std::nullopt);
    EXPECT_EQ(cache.getMetaData("k", "eTag"), json("e2"));
    restart();
    PersistentStore again("C");
    EXPECT_EQ(again.getObject("k"), (json{{"v", 2}}));
    again.removeObject("k");
    EXPECT_FALSE(again.containsKey("k"));
    EXPECT_EQ(again.getObject("k"), std::nullopt);
}

}  // namespace
