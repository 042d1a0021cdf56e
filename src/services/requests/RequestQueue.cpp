/*
 * Drains a stored array to a server, one batch per flight. onReqTimerChange checks that the
 * channel is idle and online, sendRequest posts a batch from the front, and settle closes the
 * flight, removes the posted records if they were accepted and schedules the caller's callback.
 * The reply, the failure and the time limit all lead to settle, where the mark lets only the first
 * of them through. The stored array stays the reference throughout: apart from empty records at
 * its front, nothing leaves it before the server has accepted it.
 */
#include "services/requests/RequestQueue.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Juggler.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "services/requests/DataService.h"
#include "services/requests/NetworkHelper.h"
#include "model/LocalStorage.h"

namespace zumora {

using nlohmann::json;

struct RequestQueue::Flight {
    bool busy = false;
    // Names the open flight; a reply or timer carrying another mark is late and ignored.
    std::uint64_t mark = 0;
    // How many records the open post carries, counted from the front of the stored array. settle
    // removes by this count, so code that changes the front during a flight would make it drop the
    // wrong records; appending is fine.
    std::size_t posted = 0;
    std::uint64_t request = 0;
    engine::anim::OwnedCall<void()> pending;
    // The array as last read or written by the channel.
    json data = json::array();
};

namespace {

void trace(std::string_view message) { engine::core::Trace::log("network", message); }

// Null, {} and [] are empty; 0 and false are not.
bool isEmptyRecord(const json& record) {
    return record.is_null() || ((record.is_object() || record.is_array() || record.is_string()) && record.empty());
}

// The front of data that fits one post; at least its first record.
void cutToBatch(json& data) {
    std::size_t bytes = 0, count = 0;
    while (count < data.size() && count < RequestQueue::MAX_BATCH) {
        // The added 1 stands for the comma. Three records of 1200 bytes add up to 1201, 2402 and
        // 3603, so the third passes 2500 and two go out. A first record of 3000 bytes still goes
        // alone, as the limit is tested from the second on; otherwise it would block the queue.
        bytes += data[count].dump().size() + 1;
        if (count > 0 && bytes > RequestQueue::MAX_BATCH_BYTES) break;
        ++count;
    }
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(count), data.end());
}

// A 2xx status is not enough: the body must be an object whose success is the number 1 or the text
// "1". A boolean true does not count, and the batch then stays stored.
bool accepted(const std::optional<json>& reply) {
    if (!reply || !reply->is_object()) return false;
    auto success = reply->find("success");
    if (success == reply->end()) return false;
    if (success->is_string()) return success->get<std::string>() == "1";
    if (success->is_number()) return success->get<double>() == 1.0;
    return false;
}

}  // namespace

RequestQueue::RequestQueue(std::string storeName, std::string key, std::string address)
    : storeName(std::move(storeName)), key(std::move(key)), address(std::move(address)),
      flight(std::make_shared<Flight>()) {}

RequestQueue::~RequestQueue() {
    // The pending callback is not run; it goes with the flight record.
    if (flight->busy) engine::net::HttpClient::shared().cancel(flight->request);
}

bool RequestQueue::reqReadyTOGO() const { return !flight->busy; }

void RequestQueue::onReqTimerChange(engine::anim::OwnedCall<void()> callback) {
    if (flight->busy) {
        trace("POLL : GAME SUMMARY REQUEST IN PROCESS");
        callback();
        return;
    }
    if (!NetworkHelper::isOnline()) {
        trace("POLL : NOT ONLINE-TRIED SENDING REQUEST");
        callback();
        return;
    }
    sendRequest(std::move(callback));
}

void RequestQueue::sendRequest(engine::anim::OwnedCall<void()> callback) {
    std::optional<json> front = LocalStorage::getFrontClone(storeName, key, MAX_BATCH);
    json data = front ? std::move(*front) : json::array();
    // An empty record at the front would hold the channel up for good; it carries nothing, so
    // it is dropped and the rest goes out.
    if (!data.empty() && isEmptyRecord(data.front())) {
        // The whole array is read, because updateData writes back what flight->data holds, and the
        // short front copy would lose the records behind it. Only the leading run is dropped: [{},
        // null, A, {}, B] becomes [A, {}, B].
        std::optional<json> stored = LocalStorage::getObjectClone(storeName, key);
        json all = stored && stored->is_array() ? std::move(*stored) : json::array();
        std::size_t empties = 0;
        while (empties < all.size() && isEmptyRecord(all[empties])) ++empties;
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(empties));
        flight->data = std::move(all);
        updateData();
        data = LocalStorage::getFrontClone(storeName, key, MAX_BATCH).value_or(json::array());
    }
    cutToBatch(data);
    // The connection is tested here too, since sendRequest is public and can be called without
    // onReqTimerChange.
    if (data.empty() || !NetworkHelper::isOnline()) {
        trace("EMPTY QUEUE : INSIDE REQ SENDING LOOP");
        callback();
        return;
    }
    // The flight is filled in before the request starts. A failure reported from inside the call
    // would otherwise meet an idle flight in settle, be ignored, and leave the channel busy until
    // the time limit.
    flight->busy = true;
    flight->posted = data.size();
    flight->pending = std::move(callback);
    const std::uint64_t mark = ++flight->mark;
    json fields = {{std::string(DATA_FIELD), data.dump()}, {std::string(TABLE_FIELD), std::string(TABLE_NAME)}};
    // The channel is alive exactly while its flight record is: the record owns the reply and
    // the time limit.
    const engine::anim::OwnerRef owner(flight);
    flight->request = JSONHelper::loadJSONData(
        address, "POST", fields,
        {owner, [this, mark](const std::optional<json>& reply) { settle(mark, accepted(reply)); }}, false,
        {owner, [this, mark] { settle(mark, false); }});
    // The mark is captured by value. If flight 1 settles at 2 s and flight 2 starts at 5 s, the
    // timer of flight 1 fires at 7 s, finds mark 2 and leaves flight 2 alone.
    engine::anim::Juggler::main().delayedCall(REPLY_LIMIT_S, [this, mark] {
        if (!flight->busy || flight->mark != mark) return;
        engine::net::HttpClient::shared().cancel(flight->request);
        settle(mark, false);
    }, owner);
}

void RequestQueue::settle(std::uint64_t mark, bool ok) {
    if (!flight->busy || flight->mark != mark) return;
    if (ok) {
        // Read afresh, because records may have been appended while the post was out: with 5
        // posted and 7 now stored, the last 2 remain. The minimum below covers an array that has
        // become shorter.
        std::optional<json> stored = LocalStorage::getObjectClone(storeName, key);
        json data = stored && stored->is_array() ? *stored : json::array();
        std::size_t drop = std::min(flight->posted, data.size());
        data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(drop));
        flight->data = std::move(data);
        updateData();
        trace("UPDATED ON SERVER  :GAME SUMMARY REQUEST");
    } else {
        trace("IO-ERROR  : onReqCallback");
    }
    // The flight is closed and its callback moved out before the delay starts, so a new batch can
    // begin with its own callback while this one still waits.
    flight->busy = false;
    flight->posted = 0;
    engine::anim::OwnedCall<void()> pending = std::move(flight->pending);
    flight->pending = {};
    if (pending) engine::anim::Juggler::main().delayedCall(CALLBACK_DELAY_S, std::move(pending));
}

void RequestQueue::updateData() { LocalStorage::addObject(storeName, key, flight->data, LocalStorage::SET); }

}  // namespace zumora
