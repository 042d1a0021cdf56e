/*
 * Times adding one request to a persistent queue that already holds 10 or 2000 of them. The queue
 * works in a temporary data folder named after the process id, which is set before the queue is
 * made and deleted after the stores are closed.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "services/logger/PersistentQueue.h"

namespace {

// One level record queued for the logging service, with that many requests already waiting
// (a child offline for weeks reaches the queue's bound of 2000).
void BM_LoggingQueueEnqueueWithWaiting(benchmark::State& state) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    fs::path dir = fs::temp_directory_path() / ("zumora-bench-logger-" + std::to_string(::getpid()));
    engine::store::LocalStore::closeAll();
    engine::core::AppFolders::setData(dir);
    const json request = {{"method", "post"},
                          {"path", "https://logs.example.org/zumora.1v0.levelvo"},
                          {"data", {{"json", json{{"lid", "14000000000011"}, {"stars", "2"}, {"coins", "17"}}.dump()}}},
                          {"jsonSupport", false}};
    zumora::PersistentQueue queue("bench-queue");
    for (int i = 0; i < state.range(0); ++i) queue.enqueue(request);
    for (auto _ : state) {
        queue.enqueue(request);
        // Taking one request out again, off the clock, keeps the queue at its starting length.
        // Without it the queue would grow with every iteration and the result would depend on the
        // iteration count.
        state.PauseTiming();
        queue.dequeue();
        state.ResumeTiming();
    }
    engine::store::LocalStore::closeAll();
    engine::core::AppFolders::reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_LoggingQueueEnqueueWithWaiting)->Arg(10)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
