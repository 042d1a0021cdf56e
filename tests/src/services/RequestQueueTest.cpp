#include "fakes/Httplib.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "support/CaseName.h"
#include "NetServicesFixture.h"
#include "engine/anim/Scope.h"
#include "engine/net/HttpClient.h"
#include "fakes/LoopbackServer.h"
#include "services/requests/DataService.h"
#include "services/requests/JSONHelper.h"
#include "services/requests/RequestQueue.h"
#include "model/LocalStorage.h"
#include "support/GivenTo.h"
#include "support/InProcessNetwork.h"

using json = nlohmann::json;
using zumora::DataService;
using zumora::JSONHelper;
using zumora::LocalStorage;
using zumora::RequestQueue;
using zumora::fakes::LoopbackServer;

namespace {

const std::string STORE{LocalStorage::LEADERBOARD_QUEUE_DATA};
const std::string KEY{LocalStorage::LEADERBOARD_QUEUE_KEY};

// The number goes into both stars and coins, so records can be told apart and their order
// compared.
json entry(int n) { return {{"data", {{"board_name", "b"}, {"sid", "s"}, {"name", "Ana"}, {"stars", n}, {"coins", n}}}}; }

// The game-data server, in process: it answers each batch with the reply the test sets and
// keeps every batch it was sent.
class RequestQueueTest : public zumora::testing::NetServicesTest {
protected:
    static inline LoopbackServer* server = nullptr;
    // Guards reply and replyStatus, which the handler reads on a server thread while the test
    // thread changes them.
    static inline std::mutex mutex;
    static inline std::string reply;
    static inline int replyStatus = 200;

    static void SetUpTestSuite() {
        server = new LoopbackServer();
        server->post("/leaderboard/set", [](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.status = replyStatus;
            res.set_content(reply, "application/json");
        });
        server->get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(json{{"method", req.method}, {"a", req.get_param_value("a")}}.dump(), "application/json");
        });
        server->get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        NetServicesTest::SetUp();
        network.serve(*server);
        setReply(R"({"success":"1"})");
        startSeen = server->seen().size();
    }
    static void setReply(std::string text, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = std::move(text);
        replyStatus = status;
    }
    std::size_t startSeen = 0;
    // Batches posted by this test, decoded.
    std::vector<json> batches() const {
        std::vector<json> out;
        auto all = server->seen();
        for (std::size_t i = startSeen; i < all.size(); ++i) {
            if (all[i].path != "/leaderboard/set") continue;
            auto found = all[i].params.find("data_arr");
            out.push_back(found == all[i].params.end() ? json() : json::parse(found->second));
            auto tname = all[i].params.find("tname");
            EXPECT_TRUE(tname != all[i].params.end() && tname->second == "zumora");
        }
        return out;
    }
    // Polls as the frame loop would until every request has answered.
    void settleNetwork() {
        network.settle([this] { advance(10); });
    }
    zumora::testing::InProcessNetwork network;
    RequestQueue queue{STORE, KEY, server->url("/leaderboard/set")};
    int calls = 0;
    // The asking screen's scope.
    engine::anim::Scope scope;
    engine::anim::OwnedCall<void()> counted() {
        return {scope, [this] { ++calls; }};
    }
    static void store(std::initializer_list<int> entries) {
        for (int n : entries) LocalStorage::addObject(STORE, KEY, entry(n), LocalStorage::ADD);
    }
    static json stored() {
        auto value = LocalStorage::getObjectClone(STORE, KEY);
        return value ? *value : json();
    }
};

TEST_F(RequestQueueTest, NothingStoredPostsNothingAndCallsBackAtOnce) {
    queue.onReqTimerChange(counted());
    EXPECT_EQ(calls, 1);
    // A stored but empty list must behave like no list at all: no post, and the callback runs
    // before the call returns.
    LocalStorage::addObject(STORE, KEY, json::array());
    queue.onReqTimerChange(counted());
    EXPECT_EQ(calls, 2);
    settleNetwork();
    EXPECT_TRUE(batches().empty());
    EXPECT_TRUE(queue.reqReadyTOGO());
    EXPECT_TRUE(trace.contains("EMPTY QUEUE : INSIDE REQ SENDING LOOP"));
}

TEST_F(RequestQueueTest, OfflinePostsNothingAndKeepsTheRecords) {
    store({1, 2});
    setOnline(false);
    queue.onReqTimerChange(counted());
    // No flight was started, so the callback comes at once and without the 0.3 s delay.
    EXPECT_EQ(calls, 1);
    settleNetwork();
    EXPECT_TRUE(batches().empty());
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(trace.contains("POLL : NOT ONLINE-TRIED SENDING REQUEST"));
}

// The asker may be gone before its batch settles: the batch is still decided and the records
// leave the store, but nothing calls back into the asker.
TEST_F(RequestQueueTest, AskerGoneBeforeTheReplyIsNotCalledBackButTheBatchIsDecided) {
    store({1, 2});
    setReply(R"({"success":"1"})");
    queue.onReqTimerChange(counted());
    // Ends the asker while the post is still open, before its reply has been polled.
    scope.end();
    settleNetwork();
    // Goes past the 0.3 s delay, so a callback that was still alive would have run by now.
    advance(400);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(batches().size(), 1u);
    EXPECT_EQ(stored().size(), 0u);
    EXPECT_TRUE(queue.reqReadyTOGO());
}

// How the server's reply decides the batch: accepted only for "1" or 1.
struct ReplyCase {
    const char* name;
    const char* reply;
    bool accepted;
};

class RequestQueueReplyTest : public RequestQueueTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(RequestQueueReplyTest, AcceptedBatchLeavesTheStoreOtherwiseItStays) {
    store({1, 2});
    setReply(GetParam().reply);
    queue.onReqTimerChange(counted());
    EXPECT_FALSE(queue.reqReadyTOGO());
    settleNetwork();
    // The queue is free again as soon as the reply is decided, 0.3 s before the callback runs.
    EXPECT_TRUE(queue.reqReadyTOGO());
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0], json::array({entry(1), entry(2)}));
    EXPECT_EQ(stored().size(), GetParam().accepted ? 0u : 2u);
    // The callback waits 0.3 s after settling.
    EXPECT_EQ(calls, 0);
    // 299 ms is just short of the delay and 2 more make 301, so the callback is pinned to about
    // 300 ms.
    advance(299);
    EXPECT_EQ(calls, 0);
    advance(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(trace.contains(GetParam().accepted ? "UPDATED ON SERVER  :GAME SUMMARY REQUEST"
                                                   : "IO-ERROR  : onReqCallback"));
}

// The near misses matter most: true is not taken for 1, "1 " is not trimmed, and a list holding
// the right words is not an object with a success field.
INSTANTIATE_TEST_SUITE_P(Replies, RequestQueueReplyTest,
                         ::testing::Values(ReplyCase{"TextOne", R"({"success":"1"})", true},
                                           ReplyCase{"NumberOne", R"({"success":1})", true},
                                           ReplyCase{"TextZero", R"({"success":"0"})", false},
                                           ReplyCase{"True", R"({"success":true})", false},
                                           ReplyCase{"OneAndASpace", R"({"success":"1 "})", false},
                                           ReplyCase{"AList", R"(["success","1"])", false},
                                           ReplyCase{"Empty", "", false},
                                           ReplyCase{"NotJson", "not json {", false},
                                           ReplyCase{"NoSuccessField", R"({"ok":1})", false}),
                         CaseName());

TEST_F(RequestQueueTest, ErrorStatusWithASuccessBodyKeepsEveryRecord) {
    for (int status : {500, 503, 404, 400, 304, 204}) {
        // Replaces the stored list, so each status starts with the same two records.
        LocalStorage::addObject(STORE, KEY, json::array({entry(1), entry(2)}));
        setReply(R"({"success":"1"})", status);
        queue.onReqTimerChange();
        settleNetwork();
        // 204 is a success without a body: nothing in it says the batch was taken.
        EXPECT_EQ(stored().size(), 2u) << "status " << status;
        EXPECT_TRUE(queue.reqReadyTOGO()) << "status " << status;
    }
    int results = 0, errors = 0;
    setReply(R"({"success":"1"})", 500);
    // The callbacks are tied to no scope and capture locals by reference, so the network must
    // settle before this test returns.
    DataService::sendData(server->url("/leaderboard/set"), "POST", json{{"a", 1}},
                          JSONHelper::ResultCallback::unowned([&](const std::optional<json>&) { ++results; }), false,
                          JSONHelper::ErrorCallback::unowned([&] { ++errors; }));
    settleNetwork();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(trace.contains("HTTP status 500"));
}

TEST_F(RequestQueueTest, LongQueueGoesOutInBoundedBatchesFromTheFront) {
    const int total = 300;
    json all = json::array();
    for (int n = 0; n < total; ++n) all.push_back(entry(n));
    LocalStorage::addObject(STORE, KEY, all);
    std::size_t waiting = stored().size();
    // Each call sends one batch. The limit of 100 and the shrink check below stop the loop if the
    // queue makes no progress.
    for (int call = 0; call < 100 && waiting > 0; ++call) {
        queue.onReqTimerChange();
        // A level ends meanwhile: its record waits behind the flight.
        if (call == 0) store({1000});
        settleNetwork();
        // In the first round one record is added during the flight, so 301 minus the batch must be
        // below 300: the first batch has to carry at least two records.
        ASSERT_LT(stored().size(), waiting) << "call " << call << ": " << trace.text();
        waiting = stored().size();
    }
    std::vector<json> sent = batches();
    ASSERT_GT(sent.size(), 2u);
    json joined = json::array();
    for (const json& batch : sent) {
        EXPECT_LE(batch.size(), RequestQueue::MAX_BATCH);
        EXPECT_LE(batch.dump().size(), RequestQueue::MAX_BATCH_BYTES + 2);
        for (const json& record : batch) joined.push_back(record);
    }
    all.push_back(entry(1000));
    EXPECT_EQ(joined, all) << "every record once, in the stored order";
    // Compared with an empty array and not just by size, so the list must still be there, emptied.
    EXPECT_EQ(stored(), json::array());
}

TEST_F(RequestQueueTest, RefusedBatchIsPostedAgainWithNewerRecords) {
    store({1, 2});
    setReply(R"({"success":"0"})");
    queue.onReqTimerChange();
    settleNetwork();
    store({3});
    setReply(R"({"success":"1"})");
    queue.onReqTimerChange();
    settleNetwork();
    auto sent = batches();
    ASSERT_EQ(sent.size(), 2u);
    // The refused records stayed at the front of the store, so they go out again ahead of the
    // newer one, all in a single batch.
    EXPECT_EQ(sent[1], json::array({entry(1), entry(2), entry(3)}));
    EXPECT_TRUE(stored().empty());
}

TEST_F(RequestQueueTest, RecordsAddedDuringAFlightStayAfterItIsAccepted) {
    store({1, 2, 3});
    queue.onReqTimerChange(counted());
    store({4, 5});
    // This asks during the flight. Its callback runs at once, while the first one still waits for
    // the reply and the delay.
    queue.onReqTimerChange(counted());
    EXPECT_EQ(calls, 1);  // busy: the second call returns at once
    EXPECT_TRUE(trace.contains("POLL : GAME SUMMARY REQUEST IN PROCESS"));
    settleNetwork();
    // Accepting removes only the three records that were sent, counted from the front: of five
    // stored, 4 and 5 remain.
    EXPECT_EQ(stored(), json::array({entry(4), entry(5)}));
    advance(300);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0].size(), 3u);
}

TEST_F(RequestQueueTest, NoReplyWithinSevenSecondsSettlesUnacceptedAndALateReplyChangesNothing) {
    store({1, 2});
    queue.onReqTimerChange(counted());
    // The network is not polled here. Even if the server has already answered, the queue has not
    // seen the reply, so only the clock can settle the flight.
    advance(6999);
    EXPECT_FALSE(queue.reqReadyTOGO());
    // 6999 plus 1 reaches 7000 ms exactly, and the timeout applies at that point, not after it.
    advance(1);
    EXPECT_TRUE(queue.reqReadyTOGO());
    // The reply of the expired flight is dropped with it.
    settleNetwork();
    advance(1000);
    // The late reply says "1", so it would have emptied the store had it still counted.
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(calls, 1);
}

TEST_F(RequestQueueTest, TransportErrorSettlesUnaccepted) {
    store({1});
    RequestQueue refused(STORE, KEY, zumora::fakes::InProcessTransport::unserved("/x"));
    refused.onReqTimerChange(counted());
    settleNetwork();
    EXPECT_TRUE(refused.reqReadyTOGO());
    EXPECT_EQ(stored().size(), 1u);
    advance(300);
    EXPECT_EQ(calls, 1);
}

TEST_F(RequestQueueTest, EmptyRecordsAtTheFrontAreDroppedInsteadOfBlockingTheChannel) {
    LocalStorage::addObject(STORE, KEY, json::array({json::object(), nullptr, entry(1)}));
    queue.onReqTimerChange(counted());
    settleNetwork();
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0], json::array({entry(1)}));
    // The two empty records leave the store along with the accepted one, so the count removed is
    // three although one was posted.
    EXPECT_TRUE(stored().empty());
}

TEST_F(RequestQueueTest, OnlyEmptyRecordsAreClearedWithoutAPost) {
    LocalStorage::addObject(STORE, KEY, json::array({json::object()}));
    queue.onReqTimerChange(counted());
    // With nothing worth sending there is no flight, so the callback runs at once, as for an empty
    // store.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stored().empty());
    settleNetwork();
    EXPECT_TRUE(batches().empty());
}

TEST_F(RequestQueueTest, UnacceptedRecordsSurviveARestart) {
    store({1, 2});
    setReply(R"({"success":"0"})");
    queue.onReqTimerChange();
    settleNetwork();
    // Closing the stores makes the next read depend on what was saved, and the new queue object
    // below knows nothing of the refused flight.
    engine::store::LocalStore::closeAll();
    setReply(R"({"success":"1"})");
    RequestQueue afterRestart(STORE, KEY, server->url("/leaderboard/set"));
    afterRestart.onReqTimerChange();
    settleNetwork();
    ASSERT_EQ(batches().size(), 2u);
    EXPECT_EQ(batches()[1], json::array({entry(1), entry(2)}));
    EXPECT_TRUE(stored().empty());
}

TEST_F(RequestQueueTest, ChannelGoneBeforeItsReplyIsNotReached) {
    store({1});
    {
        RequestQueue shortLived(STORE, KEY, server->url("/leaderboard/set"));
        // The queue is destroyed at the end of this block with its post still open.
        shortLived.onReqTimerChange(counted());
    }
    settleNetwork();
    // Passes both the 0.3 s callback delay and the 7 s timeout, so a timer left behind by the
    // destroyed queue would have fired.
    advance(8000);
    EXPECT_EQ(calls, 0);
    // Without a queue to take the reply the record stays stored, so a later queue can send it
    // again.
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(RequestQueueTest, OneShotRequestHandsBackTheParsedReplyOrNothing) {
    std::optional<json> got;
    int results = 0, errors = 0;
    // The object is a temporary that is gone after this statement, yet the request goes on and its
    // reply reaches the callback.
    DataService(server->url("/echo"), "GET", json{{"a", 5}},
                {scope, [&](const std::optional<json>& reply) { got = reply, ++results; }}, false,
                {scope, [&] { ++errors; }});
    settleNetwork();
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["method"], "GET");
    // The number 5 travels as a query parameter, so it comes back as text.
    EXPECT_EQ((*got)["a"], "5");
    // An empty body is a result without a value and not an error. It overwrites got, which still
    // holds the first reply.
    DataService::sendData(server->url("/empty"), "GET", std::nullopt,
                          {scope, [&](const std::optional<json>& reply) { got = reply, ++results; }}, false,
                          {scope, [&] { ++errors; }});
    settleNetwork();
    EXPECT_EQ(results, 2);
    EXPECT_FALSE(got);
    EXPECT_EQ(errors, 0);
}

TEST_F(RequestQueueTest, DataServiceDefaultsToGetAndSendDataToPost) {
    // One at a time, so the server sees them in this order.
    auto lastMethod = [this] {
        settleNetwork();
        auto all = server->seen();
        return all.empty() ? std::string() : all.back().method;
    };
    DataService defaulted(server->url("/echo"));
    EXPECT_EQ(lastMethod(), "GET");
    DataService::sendData(server->url("/leaderboard/set"), "POST", json{{"x", "1"}}, {}, false);
    EXPECT_EQ(lastMethod(), "POST");
    DataService::sendData(server->url("/echo"), "GET", std::nullopt, {}, false);
    EXPECT_EQ(lastMethod(), "GET");
}

TEST_F(RequestQueueTest, LoaderFlagShowsTheOverlayUntilTheReply) {
    std::vector<bool> shown;
    zumora::RequestOverlay::give(std::make_shared<zumora::testing::OverlayTo>([&](bool visible) { shown.push_back(visible); }));
    DataService::sendData(server->url("/echo"), "GET", std::nullopt, {}, true);
    EXPECT_EQ(shown, std::vector<bool>{true});
    settleNetwork();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    zumora::RequestOverlay::give(nullptr);
}

// The screen that asked goes before its reply: the request is dropped, its overlay comes down
// at once and once, and neither callback runs.
TEST_F(RequestQueueTest, AReplyWhoseScreenHasGoneReachesNoOne) {
    std::vector<bool> shown;
    zumora::RequestOverlay::give(std::make_shared<zumora::testing::OverlayTo>([&](bool visible) { shown.push_back(visible); }));
    int replies = 0;
    auto asking = std::make_unique<engine::anim::Scope>();
    DataService::sendData(server->url("/echo"), "GET", std::nullopt,
                          {*asking, [&](const std::optional<json>&) { ++replies; }}, true, {*asking, [&] { ++replies; }});
    EXPECT_EQ(engine::net::HttpClient::shared().pending(), 1u);
    asking->end();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::net::HttpClient::shared().pending(), 0u);
    asking.reset();
    settleNetwork();
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    zumora::RequestOverlay::give(nullptr);
}

TEST(JSONHelperTest, ParseNeverThrowsOnOutsideText) {
    EXPECT_FALSE(JSONHelper::parse(""));
    EXPECT_FALSE(JSONHelper::parse("{\"a\":"));
    // These bytes are not valid UTF-8, so the parser must give back nothing for bad encoding as
    // well as for bad syntax.
    EXPECT_FALSE(JSONHelper::parse("\xff\xfe"));
    EXPECT_EQ(*JSONHelper::parse("{\"a\":1}"), json({{"a", 1}}));
}

// A missing final slash is added and an existing one is not doubled: ".../api" becomes ".../api/",
// while the second address stays as it is.
TEST(DataServiceTest, BaseAddressesComeFromSettingsAndEndInASlash) {
    engine::core::Settings::set(DataService::GAME_DATA_SETTING, "https://data.example/api");
    engine::core::Settings::set(DataService::CONTENT_MANAGER_SETTING, "https://cms.example/");
    EXPECT_EQ(DataService::SERVER_URL(), "https://data.example/api/");
    EXPECT_EQ(DataService::KORDEX_URL(), "https://cms.example/");
}

}  // namespace
