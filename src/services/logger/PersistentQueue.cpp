/*
 * Stores and hands out JSON objects in order, editing the index store's live array rather than a
 * copy held here. New entries go in at the front and leave from the back; head() does the reading
 * for peek, dequeue and replaceHead, and clear is a repeated dequeue. The object's own state is
 * just the queue name, so each call fetches the index from LocalStorePool again, and an edit to
 * the array needs flush() to reach the disk.
 */
#include "services/logger/PersistentQueue.h"

#include "engine/core/Trace.h"
#include "services/logger/LocalStorePool.h"
#include "services/logger/createUID.h"

namespace zumora {

using nlohmann::json;

namespace {

constexpr const char* VALUE = "value";

// A malformed entry gives an empty name, which head and filter test before they touch a payload
// store.
std::string entryName(const json& entry) {
    if (!entry.is_object()) return "";
    auto name = entry.find("name");
    return name != entry.end() && name->is_string() ? name->get<std::string>() : "";
}

}  // namespace

PersistentQueue::PersistentQueue(std::string name) : queueName(std::move(name)) {
    auto index = LocalStorePool::getObject(queueName);
    bool changed = false;
    json list = index->getObjectClone(ELEMENTS).value_or(json::array());
    if (!list.is_array()) {
        list = json::array();
        changed = true;
    }
    // Older names go after the present entries, at the end that leaves first: elements [a] with
    // keys [b, c] becomes [a, b, c], and c is taken first.
    if (auto legacy = index->getObjectClone(LEGACY_KEYS)) {
        if (legacy->is_array())
            for (const json& key : *legacy)
                if (key.is_string()) list.push_back({{"name", key}, {"meta", nullptr}});
        index->removeObject(LEGACY_KEYS);
        changed = true;
    }
    if (changed || !index->containsKey(ELEMENTS)) {
        index->setObject(ELEMENTS, std::move(list));
        index->flush();
    }
}

json& PersistentQueue::elements() {
    auto index = LocalStorePool::getObject(queueName);
    auto live = index->getObject(ELEMENTS);
    if (!live || !live->is_array()) live = index->setObject(ELEMENTS, json::array());
    return *live;
}

std::size_t PersistentQueue::length() { return elements().size(); }

void PersistentQueue::flush() { LocalStorePool::getObject(queueName)->flush(); }

void PersistentQueue::enqueue(const json& object, const json& metaData) {
    const std::string id = createUID();
    auto payload = LocalStorePool::getObject(id);
    payload->setObject(VALUE, object);
    // A payload the disk refused stays open, so it goes with the store's next write.
    if (payload->flush()) LocalStorePool::releaseObject(id);
    else engine::core::Trace::log("logger", "a queued request could not be written; it is kept in memory");
    json& list = elements();
    list.insert(list.begin(), json{{"name", id}, {"meta", metaData}});
    flush();
}

// Each pass either returns or removes the last entry, so the loop ends even when no payload is
// left. The value is a clone and outlives the clearing of its store.
std::optional<json> PersistentQueue::head(bool take) {
    json& list = elements();
    while (!list.empty()) {
        const std::string id = entryName(list.back());
        std::optional<json> value;
        if (!id.empty()) {
            value = LocalStorePool::getObject(id)->getObjectClone(VALUE);
            if (!take) LocalStorePool::releaseObject(id);
        }
        if (value && take) {
            list.erase(list.end() - 1);
            flush();
            LocalStorePool::clearObject(id);
            return value;
        }
        if (value) return value;
        // A damaged entry: its payload never reached the disk or was lost.
        engine::core::Trace::log("logger", "a queued request without content was dropped");
        list.erase(list.end() - 1);
        flush();
        if (!id.empty()) LocalStorePool::clearObject(id);
    }
    return std::nullopt;
}

std::optional<json> PersistentQueue::peek() { return head(false); }

// The head(false) call drops entries without a payload, so the last entry is then one with a
// usable id.
bool PersistentQueue::replaceHead(const json& object) {
    if (!head(false)) return false;
    const std::string id = entryName(elements().back());
    auto payload = LocalStorePool::getObject(id);
    payload->setObject(VALUE, object);
    if (!payload->flush()) return false;
    LocalStorePool::releaseObject(id);
    return true;
}

std::optional<json> PersistentQueue::dequeue() { return head(true); }

void PersistentQueue::clear() {
    // The test is on the optional, not on the JSON inside it, so a stored false does not end the
    // loop early.
    while (dequeue()) {
    }
}

// keep must not change the queue, since it is called while the live array is being walked.
void PersistentQueue::filter(const std::function<bool(std::size_t, const json&)>& keep) {
    json& list = elements();
    json kept = json::array();
    std::vector<std::string> dropped;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json meta = list[i].is_object() ? list[i].value("meta", json()) : json();
        if (keep(i, meta)) kept.push_back(list[i]);
        else dropped.push_back(entryName(list[i]));
    }
    if (dropped.empty()) return;
    list = std::move(kept);
    flush();
    for (const std::string& id : dropped)
        if (!id.empty()) LocalStorePool::clearObject(id);
}

}  // namespace zumora
