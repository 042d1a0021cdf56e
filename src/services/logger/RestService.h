#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/display/EventDispatcher.h"
#include "services/logger/PersistentQueue.h"
#include "services/logger/PersistentStore.h"

namespace zumora {

// The logging library's sender: requests wait in a persistent queue and go out one at a
// time, oldest first. A request the server took, or refused for good, leaves the queue; on no
// reply or 503 it stays at the head and the service stops until the next request is queued.
// The queue holds at most MAX_QUEUED requests: past that the oldest waiting ones give way.
// Dispatches QueueEvent::QUEUE_PROCESSED when it finds the queue empty and when it stops.
class RestService : public engine::display::EventDispatcher {
public:
    // Store names of a game's queue and cache: these prefixes followed by the game's id.
    static constexpr const char* QUEUE_PREFIX = "Logger.RestService.queue.";
    static constexpr const char* CACHE_PREFIX = "Logger.RestService.cache.";
    // A child offline for months still leaves a bounded queue.
    static constexpr std::size_t MAX_QUEUED = 2000;

    // Opens the game's queue and cache; nothing in flight, nothing sent.
    explicit RestService(const std::string& gameID, std::size_t maxQueued = MAX_QUEUED);
    ~RestService() override;
    // Held by shared_ptr, its owner for replies: a reply reaches the service only while it
    // lives (one made otherwise hears none).
    static std::shared_ptr<RestService> create(const std::string& gameID);

    // Stores a request {method, path, data, jsonSupport} and processes the queue. A "put"
    // also puts its data in the cache under the path and replaces any waiting "put" to the
    // same path (the oldest entry, which may be in flight, is kept).
    void requestQueued(const std::string& method, const std::string& path, const nlohmann::json& data = nullptr,
                       bool jsonSupport = true);
    // Sends the head when nothing is in flight; true while a request is in flight.
    bool processQueue();
    // The cached value of the address (with the data as its query), when its eTag matches
    // the one asked for or none is asked for.
    std::optional<nlohmann::json> getFromCache(const std::string& path, const nlohmann::json& data = nullptr,
                                               const std::optional<std::string>& eTag = std::nullopt);
    void clearQueue();
    void clearCache();

    bool mProcessingQueue = false;
    PersistentQueue& queue() { return requests; }
    PersistentStore& cache() { return cached; }

private:
    void send(const nlohmann::json& request);
    void completed();
    void dropSent();
    void failed(const std::string& error, int status);
    void processed(int status, const std::string& error);
    void keepWithinBound();

    std::size_t maxQueued;
    PersistentQueue requests;
    PersistentStore cached;
    std::uint64_t inFlight = 0;
    // The request out now.
    nlohmann::json sending;
};

}  // namespace zumora
