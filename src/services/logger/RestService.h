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
// time, oldest first. A request the server took (200), or refused as wrong (a 4xx other than
// 408, 425 and 429), leaves the queue. On no reply the request stays at the head and the
// service stops until the next request is queued. A server error (5xx), a redirect (3xx, never
// followed: the body would be lost) or a "try later" 4xx keeps it too, counted as a try in its
// stored record, and the queue waits RETRY_BASE_MS, doubling with each try up to RETRY_MAX_MS,
// before it sends again on its own; records queued meanwhile only wait. A request is given up
// after MAX_TRIES such answers or once it is MAX_AGE_MS old. A record the service took but
// whose answer was lost is sent again: each carries its own id so the service can tell.
// The queue holds at most MAX_QUEUED requests: past that the oldest waiting ones give way.
// Dispatches QueueEvent::QUEUE_PROCESSED when it finds the queue empty and when it stops.
class RestService : public engine::display::EventDispatcher {
public:
    // Store names of a game's queue and cache: these prefixes followed by the game's id.
    static constexpr const char* QUEUE_PREFIX = "Logger.RestService.queue.";
    static constexpr const char* CACHE_PREFIX = "Logger.RestService.cache.";
    // A child offline for months still leaves a bounded queue.
    static constexpr std::size_t MAX_QUEUED = 2000;
    // Server answers that keep a request before it is given up, and its greatest age.
    static constexpr int MAX_TRIES = 10;
    static constexpr double MAX_AGE_MS = 7 * 24 * 3600 * 1000.0;
    // The wait after the first kept answer, doubled with each further one, and its ceiling.
    static constexpr double RETRY_BASE_MS = 5000;
    static constexpr double RETRY_MAX_MS = 10 * 60 * 1000;
    // Stored request members beside method, path, data and jsonSupport: when it was queued
    // (ms since the epoch) and how many server answers kept it.
    static constexpr const char* QUEUED_AT = "queued";
    static constexpr const char* TRIES = "tries";

    // True for an answer that keeps the request to try again later (5xx, 3xx, 408, 425, 429).
    static bool isRetryLater(int status);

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
    // A server answer kept the head: counts the try, gives the request up past its bounds,
    // else waits before the next send.
    void keepForLater(int status, const std::string& error);

    std::size_t maxQueued;
    PersistentQueue requests;
    PersistentStore cached;
    std::uint64_t inFlight = 0;
    // The request out now.
    nlohmann::json sending;
    // Set while the queue waits after a kept answer: nothing is sent until it ends.
    bool waiting = false;
};

}  // namespace zumora
