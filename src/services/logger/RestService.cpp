/*
 * Turns queued records into HTTP requests and decides from each answer whether the record leaves
 * the queue, stays for the next call or waits for a timer. requestQueued stores the record and
 * calls processQueue, which copies the head into sending and passes it to send; the reply then
 * ends in completed, failed or keepForLater. Two flags gate sending: mProcessingQueue while a
 * request is out and waiting while a retry delay runs. Each reply path must clear mProcessingQueue
 * before calling processQueue again, or the queue would stand still.
 */
#include "services/logger/RestService.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/anim/OwnedCall.h"
#include "engine/core/Clock.h"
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

// This text is kept as index metadata, so requestQueued can find waiting puts to a path without
// opening their payloads.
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
        // On an empty queue this wraps round to the largest size_t, which does not matter because
        // filter then has no entry to test.
        const std::size_t headPosition = requests.length() - 1;
        // With three entries and puts to this path at positions 0 and 2, position 0 is removed and
        // 2, the head, stays. Entries of other methods carry null metadata and never match.
        requests.filter([&meta, headPosition](std::size_t position, const json& entryMeta) {
            return position == headPosition || entryMeta != meta;
        });
    }
    requests.enqueue({{"method", method},
                      {"path", path},
                      {"data", data},
                      {"jsonSupport", jsonSupport},
                      {QUEUED_AT, engine::core::Clock::current().epochMs()}},
                     meta);
    keepWithinBound();
    processQueue();
}

void RestService::keepWithinBound() {
    const std::size_t length = requests.length();
    if (length <= maxQueued) return;
    // The oldest waiting requests give way; the head stays while it is in flight.
    const std::size_t excess = length - maxQueued;
    const std::size_t last = mProcessingQueue ? length - 1 : length;
    // With a bound of 2000 and 2001 entries, excess is 1. While a request is out, last is 2000, so
    // position 1999 goes and the head at 2000 stays; otherwise last is 2001 and the head itself
    // goes. A head that is only waiting out a retry delay counts as not in flight.
    requests.filter([last, excess](std::size_t position, const json&) { return position + excess < last || position >= last; });
    trace("logging queue full: " + std::to_string(excess) + " oldest request(s) dropped");
}

bool RestService::isRetryLater(int status) {
    return (status >= 300 && status < 400) || status >= 500 || status == 408 || status == 425 || status == 429;
}

bool RestService::processQueue() {
    if (mProcessingQueue) return true;
    if (waiting) return false;
    std::optional<json> head = requests.peek();
    if (!head) {
        processed(HttpStatus::OK, "");
        return false;
    }
    // Set before send, which can refuse an address and run failed() at once; setting it afterwards
    // would undo the clearing there and block the queue.
    mProcessingQueue = true;
    sending = *head;
    // The local copy is passed because a refused address resets sending during this call. For the
    // same reason the flag is read again for the return value.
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
            // Invalid UTF-8 in a record is written as the replacement character; the default
            // handler would throw here.
            http.body = data.dump(-1, ' ', false, json::error_handler_t::replace);
            http.contentType = "application/json";
        } else {
            http.fields = fieldsOf(data);
        }
    }
    engine::anim::OwnedCall<void(const engine::net::HttpResponse&)> onReply{
        weak_from_this(), [this](const engine::net::HttpResponse& response) {
            // Cleared first, because the handlers below may send the next request and store its id
            // here. A transport error with status 0 keeps the record, a 500 goes to keepForLater,
            // and a 404 drops the record.
            inFlight = 0;
            // A transport failure: the status the layer gave (0, no reply came). A whole reply
            // without a status counts as none reported (-1).
            if (!response.error.empty()) failed("IO " + response.error, response.status);
            else if (response.status == HttpStatus::OK) completed();
            else if (isRetryLater(response.status)) keepForLater(response.status, "Logging Server unreachable");
            else failed("Logging Server unreachable", response.status == 0 ? -1 : response.status);
        }};
    inFlight = engine::net::HttpClient::shared().send(std::move(http), std::move(onReply));
}

void RestService::completed() {
    mProcessingQueue = false;
    dropSent();
    processQueue();
}

// Records are compared by whole content, including the time they were queued.
void RestService::dropSent() {
    // The queue may have been cleared while the request was out: only that request leaves.
    if (requests.peek() == sending) requests.dequeue();
    sending = nullptr;
}

// A transient status leaves the record at the head and sets no timer, so sending resumes with the
// next processQueue call. Any other status, such as -1 for a refused address, drops the record and
// moves on.
void RestService::failed(const std::string& error, int status) {
    mProcessingQueue = false;
    if (HttpStatus::isTransientError(status)) {
        trace("Logging Server not reachable (device probably offline). HttpStatus: " + std::to_string(status));
        processed(status, error);
        return;
    }
    trace("Logging service queue request failed: " + error + ", HttpStatus: " + std::to_string(status));
    dropSent();
    processQueue();
}

void RestService::keepForLater(int status, const std::string& error) {
    mProcessingQueue = false;
    // The queue may have been cleared while the request was out.
    if (requests.peek() != sending) {
        sending = nullptr;
        processQueue();
        return;
    }
    json record = sending;
    const auto triesMember = record.find(TRIES);
    const int tries = (triesMember != record.end() && triesMember->is_number_integer() ? triesMember->get<int>() : 0) + 1;
    const double now = engine::core::Clock::current().epochMs();
    const auto queuedMember = record.find(QUEUED_AT);
    // A record of an older run without its stamp counts its age from now.
    const double queuedAt = queuedMember != record.end() && queuedMember->is_number() ? queuedMember->get<double>() : now;
    // A missing count reads as 0, so the first kept answer makes tries 1 and the tenth gives the
    // record up, even if it is still young.
    if (tries >= MAX_TRIES || now - queuedAt > MAX_AGE_MS) {
        trace("Logging service queue request given up after " + std::to_string(tries) + " tries: " + error +
              ", HttpStatus: " + std::to_string(status));
        dropSent();
        processQueue();
        return;
    }
    record[TRIES] = tries;
    record[QUEUED_AT] = queuedAt;
    if (requests.replaceHead(record)) sending = record;
    // The first try waits 5 s, the second 10 s and the seventh 320 s; the eighth would be 640 s
    // and is cut to 600 s.
    const double delayMs = std::min(RETRY_MAX_MS, RETRY_BASE_MS * std::pow(2.0, tries - 1));
    trace("Logging service answered HttpStatus: " + std::to_string(status) + "; the request is kept and tried again in " +
          std::to_string(static_cast<long>(delayMs / 1000)) + " s");
    // The timer holds a weak pointer, so a pending retry does not keep the service alive.
    std::weak_ptr<RestService> weak = std::static_pointer_cast<RestService>(weak_from_this().lock());
    // Only a service held by shared_ptr hears its timer; any other goes on at the next request.
    waiting = !weak.expired();
    if (waiting)
        engine::anim::Juggler::main().delayedCall(
        delayMs / 1000.0,
        [weak] {
            if (auto self = weak.lock()) {
                self->waiting = false;
                self->processQueue();
            }
        },
        weak);
    // Sent after waiting is set, so a listener that queues a record from this event does not start
    // a send before the delay ends.
    processed(status, error);
}

void RestService::processed(int status, const std::string& error) {
    QueueEvent event(QueueEvent::QUEUE_PROCESSED, status, error);
    dispatchEvent(event);
}

// Once an eTag is asked for, a stored value without a text eTag counts as no match. requestQueued
// caches its puts without metadata under the bare path, so those answer a call without an eTag,
// and with null data or data that gives no query.
std::optional<json> RestService::getFromCache(const std::string& path, const json& data,
                                              const std::optional<std::string>& eTag) {
    const std::string key = data.is_null() ? path : withQuery(path, data);
    if (!cached.containsKey(key)) return std::nullopt;
    if (eTag) {
        auto stored = cached.getMetaData(key, "eTag");
        if (!stored || !stored->is_string() || stored->get<std::string>() != *eTag) return std::nullopt;
    }
    return cached.getObject(key);
}

// A request already out is not cancelled; when its answer comes, dropSent and keepForLater compare
// the head with sending and leave newer records alone. Cached values stay.
void RestService::clearQueue() { requests.clear(); }


}  // namespace zumora
