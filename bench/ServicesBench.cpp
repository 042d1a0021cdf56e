/*
 * Times four services apart from each other: delivering notifications, rewriting a set of stored
 * records, adding to a long stored list, and sending HTTP requests to a server in the same
 * process. The two storage benchmarks each work in their own temporary data folder, closing the
 * stores before they switch to it and again before they delete it. The HTTP benchmark runs its
 * server on a second thread over loopback.
 */
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/core/AppFolders.h"
#include "engine/mvc/Facade.h"
#include "engine/net/HttpClient.h"
#include "engine/store/LocalStore.h"

namespace {

// Ten screens listening to one notification, as during play.
class ListeningMediator : public engine::mvc::Mediator {
public:
    explicit ListeningMediator(std::string name) : Mediator(std::move(name)) {}
    std::vector<std::string> listNotificationInterests() const override { return {"inc_score"}; }
    // Reads the number from the body, so that is part of the cost of a delivery.
    void handleNotification(const engine::mvc::Notification& n) override { total += n.bodyNumber(); }
    double total = 0;
};

void BM_FacadeDeliversToTenMediators(benchmark::State& state) {
    auto facade = std::make_shared<engine::mvc::Facade>();
    for (int i = 0; i < 10; ++i) facade->registerMediator(std::make_shared<ListeningMediator>("M" + std::to_string(i)));
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) facade->sendNotification("inc_score", 1);
    // Counts notifications sent, not deliveries: with ten listeners, 100,000 sends are a million
    // handler calls.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_FacadeDeliversToTenMediators)->Unit(benchmark::kMillisecond);

void BM_StoreWritesTwoHundredRecords(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zumora-bench-store-" + std::to_string(::getpid()));
    engine::store::LocalStore::closeAll();
    engine::core::AppFolders::setData(dir);
    auto store = engine::store::LocalStore::open("REPORT_DATA");
    int round = 0;
    for (auto _ : state) {
        // The round number makes each record differ from the one stored in the pass before, while
        // the same 200 keys are used again, so the store does not grow.
        ++round;
        for (int i = 0; i < 200; ++i)
            store->setObject("User1Grade" + std::to_string(i),
                             nlohmann::json{{"round", round}, {"level", "Addition:Level 3"}, {"stars", i % 4}});
        // The flush is timed too. If it fails, the result is marked as an error rather than given
        // as a time.
        if (!store->flush()) state.SkipWithError("store write failed");
    }
    engine::store::LocalStore::closeAll();
    engine::core::AppFolders::reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWritesTwoHundredRecords)->Unit(benchmark::kMillisecond);

// One leaderboard entry added at a level end, with that many entries already waiting.
void BM_QueueAddWithWaitingRecords(benchmark::State& state) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    fs::path dir = fs::temp_directory_path() / ("zumora-bench-queue-" + std::to_string(::getpid()));
    engine::store::LocalStore::closeAll();
    engine::core::AppFolders::setData(dir);
    auto store = engine::store::LocalStore::open("LEADERBOARD_QUEUE_DATA");
    const std::string key = "LEADERBOARD_QUEUE_KEY";
    // The entries vary a little with i: entry 9 has 1 star and 12 coins.
    auto entry = [](int i) {
        return json{{"data",
                     {{"board_name", "14074944074646_Addition"}, {"sid", "170000000000012345"}, {"name", "Ada"},
                      {"stars", i % 4}, {"coins", 10 + i % 7}}}};
    };
    json waiting = json::array();
    for (int i = 0; i < state.range(0); ++i) waiting.push_back(entry(i));
    int added = 0;
    for (auto _ : state) {
        // Back to the measured length now and then, off the clock.
        if (added % 100 == 0) {
            state.PauseTiming();
            // added starts at 0, so the list is filled before the first timed add. Up to 100
            // entries then gather before the next reset: with 10 waiting, the adds meet lengths
            // from 10 to 109.
            store->addObject(key, waiting, engine::store::LocalStore::SET);
            state.ResumeTiming();
        }
        if (!store->addObject(key, entry(added++), engine::store::LocalStore::ADD))
            state.SkipWithError("store write failed");
    }
    engine::store::LocalStore::closeAll();
    engine::core::AppFolders::reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_QueueAddWithWaitingRecords)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ThousandQueuedRequestsOnLoopback(benchmark::State& state) {
    httplib::Server server;
    // Sends small replies at once instead of holding them back to be joined with later data.
    server.set_tcp_nodelay(true);
    server.Post("/leaderboard/set", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"success":"1"})", "application/json");
    });
    // The system picks a free port. Binding before the thread starts means the port is known when
    // the addresses are built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    engine::net::HttpClient client;
    for (auto _ : state) {
        int done = 0;
        std::string firstError;
        for (int i = 0; i < 1000; ++i) {
            engine::net::HttpRequest r;
            r.method = "POST";
            r.url = "http://127.0.0.1:" + std::to_string(port) + "/leaderboard/set";
            r.fields = {{"data_arr", "[]"}, {"tname", "bench"}};
            // The callback holds references to done and firstError, which live only for this
            // iteration, so the loop below has to run until no request is pending.
            client.send(r, [&](const engine::net::HttpResponse& reply) {
                done += reply.ok();
                // Only the first failure is kept, as the text for the error message.
                if (!reply.ok() && firstError.empty()) firstError = reply.error + " " + std::to_string(reply.status);
            });
        }
        while (client.pending() > 0) {
            client.wait(5);
            client.poll();
        }
        if (done != 1000) state.SkipWithError(("some requests failed: " + firstError).c_str());
    }
    // Stopping the server lets listen_after_bind return; without that the join would wait forever.
    // The join is needed because destroying a thread that is still joinable ends the program.
    server.stop();
    serving.join();
}
// Fixed at three iterations, 3,000 requests in all, instead of a count chosen by the library.
BENCHMARK(BM_ThousandQueuedRequestsOnLoopback)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
