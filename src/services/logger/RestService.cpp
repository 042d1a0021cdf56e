/*
 * Moves logging requests from a persistent queue to the server. requestQueued stores a request,
 * trims the queue and calls processQueue, which copies the head into sending and hands it to send;
 * the request stays queued until its outcome is known. The reply goes to completed or failed,
 * which drop the request and call processQueue again, except that a transient failure leaves it in
 * place and ends the run. mProcessingQueue guards this loop, so a request added during a send
 * waits its turn.
 */
#include "services/logger/RestService.h"

#include "engine/anim/OwnedCall.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "services/logger/HttpMethod.h"
#include "services/logger/HttpStatus.h"
#include "services/logger/QueueEvent.h"
#include "services/requests/JSONHelper.h"

namespace zumora {

using nlohmann::json;

namespace {

void trace(const std::string& text) { engine::core::Trace::log("logger", text); }

std::string putMeta(const std::string& path) { return "PUT#" + path; }

engine::net::HttpRequest::Pairs fieldsOf(const json& data) {
    engine::net::HttpRequest::Pairs fields;
    if (data.is_object())
        for (const auto& [name, value] : data.items()) fields.emplace_back(name, JSONHelper::fieldText(value));
    return fields;
}

// The address with the data as its query.
std::string withQuery(const std::string& path, const json& data) {
    const std::string query = engine::net::HttpClient::encodeFields(fieldsOf(data));
    return query.empty() ? path : path + "?" + query;
}

std::string textOf(const json& request, const char* member) {
    auto found = request.find(member);
    return found != request.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

RestService::RestService(const std::string& gameID, std::size_t maxQueued)
    : maxQueued(maxQueued), requests(QUEUE_PREFIX + gameID), cached(CACHE_PREFIX + gameID) {}

RestService::~RestService() {
    if (inFlight) engine::net::HttpClient::shared().cancel(inFlight);
}

std::shared_ptr<RestService> RestService::create(const std::string& gameID) {
    return std::make_shared<RestService>(gameID);
}

void RestService::requestQueued(const std::string& method, const std::string& path, const json& data,
                                bool jsonSupport) {
    json meta = nullptr;
    if (method == HttpMethod::PUT) {
        cached.setObject(path, data);
        meta = putMeta(path);
        // The head is the last position, for example 3 of 4 entries. On an empty queue this wraps
        // to the largest value, which has no effect because filter then has no entry to ask about.
        const std::size_t headPosition = requests.length() - 1;
        requests.filter([&meta, headPosition](std::size_t position, const json& entryMeta) {
            return position == headPosition || entryMeta != meta;
        });
    }
    requests.enqueue({{"method", method}, {"path", path}, {"data", data}, {"jsonSupport", jsonSupport}}, meta);
    keepWithinBound();
    processQueue();
}

void RestService::keepWithinBound() {
    const std::size_t length = requests.length();
    if (length <= maxQueued) return;
    // The oldest waiting requests give way; the head stays while it is in flight.
    const std::size_t excess = length - maxQueued;
    // With maxQueued 3, 5 entries and one in flight, excess is 2 and last is 4: positions 0 and 1
    // stay, 2 and 3 go, and the head at 4 stays. With nothing in flight last is 5, so 0 to 2 stay
    // and 3 and 4 go.
    const std::size_t last = mProcessingQueue ? length - 1 : length;
    requests.filter([last, excess](std::size_t position, const json&) { return position + excess < last || position >= last; });
    trace("logging queue full: " + std::to_string(excess) + " oldest request(s) dropped");
}

bool RestService::processQueue() {
    if (mProcessingQueue) return true;
    std::optional<json> head = requests.peek();
    if (!head) {
        processed(HttpStatus::OK, "");
        return false;
    }
    // The flag and sending are set before send, which can fail at once and call failed: that
    // lowers the flag and compares the head with sending. The flag is therefore read again for the
    // return value.
    mProcessingQueue = true;
    sending = *head;
    send(*head);
    return mProcessingQueue;
}

void RestService::send(const json& request) {
    const json data = request.is_object() ? request.value("data", json()) : json();
    const std::string method = request.is_object() ? textOf(request, "method") : "";
    std::string path = request.is_object() ? textOf(request, "path") : "";
    // A stored address that is not a service address can never be sent: refused for good
    // rather than held at the head for ever.
    if (!engine::core::Settings::isSafeServiceAddress(path)) {
        failed("not a service address", -1);
        return;
    }
    engine::net::HttpRequest http;
    http.method = method;
    if (method == HttpMethod::GET && !data.is_null()) path = withQuery(path, data);
    http.url = path;
    if (method == HttpMethod::POST) {
        const auto json = request.find("jsonSupport");
        if (json != request.end() && json->is_boolean() && json->get<bool>()) {
            // Text that is not valid UTF-8 gets replacement characters, where the default handler
            // would throw. The variable json hides the type's name, but before :: only types and
            // namespaces are looked up.
            http.body = data.dump(-1, ' ', false, json::error_handler_t::replace);
            http.contentType = "application/json";
        } else {
            http.fields = fieldsOf(data);
        }
    }
    engine::anim::OwnedCall<void(const engine::net::HttpResponse&)> onReply{
        weak_from_this(), [this](const engine::net::HttpResponse& response) {
            // Cleared before the outcome is handled, because completed and failed may start the
            // next send, which stores a new handle here.
            inFlight = 0;
            // A transport failure: the status the layer gave (0, no reply came). A whole reply
            // without a status counts as none reported (-1).
            if (!response.error.empty()) failed("IO " + response.error, response.status);
            else if (response.status == HttpStatus::OK) completed();
            else failed("Logging Server unreachable", response.status == 0 ? -1 : response.status);
        }};
    inFlight = engine::net::HttpClient::shared().send(std::move(http), std::move(onReply));
}

void RestService::completed() {
    mProcessingQueue = false;
    dropSent();
    processQueue();
}

void RestService::dropSent() {
    // The queue may have been cleared while the request was out: only that request leaves.
    if (requests.peek() == sending) requests.dequeue();
    sending = nullptr;
}

void RestService::failed(const std::string& error, int status) {
    mProcessingQueue = false;
    // The request stays at the head and the flag is down, so the next processQueue call tries it
    // again.
    if (HttpStatus::isTransientError(status)) {
        trace("Logging Server not reachable (device probably offline). HttpStatus: " + std::to_string(status));
        processed(status, error);
        return;
    }
    trace("Logging service queue request failed: " + error + ", HttpStatus: " + std::to_string(status));
    dropSent();
    processQueue();
}

void RestService::processed(int status, const std::string& error) {
    QueueEvent event(QueueEvent::QUEUE_PROCESSED, status, error);
    dispatchEvent(event);
}

std::optional<json> RestService::getFromCache(const std::string& path, const json& data,
                                              const std::optional<std::string>& eTag) {
    // The key must match the one used for storing. requestQueued stores a put under the bare path,
    // so only a lookup without a query finds that value.
    const std::string key = data.is_null() ? path : withQuery(path, data);
    if (!cached.containsKey(key)) return std::nullopt;
    if (eTag) {
        // A value without a text eTag counts as a mismatch; a put from requestQueued has none
        // until setMetaData adds it.
        auto stored = cached.getMetaData(key, "eTag");
        if (!stored || !stored->is_string() || stored->get<std::string>() != *eTag) return std::nullopt;
    }
    return cached.getObject(key);
}

void RestService::clearQueue() { requests.clear(); }

void RestService::clearCache() { cached.clear(); }

}  // namespace zumora
