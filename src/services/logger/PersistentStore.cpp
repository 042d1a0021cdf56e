/*
 * Maps each key to an info record in an index store and, through that record's NAME_FIELD, to a
 * payload store with a random name. payloadOf does the first lookup for reading, replacing and
 * removing, while the metadata methods work on the record alone and leave the payload closed. A
 * method that changes the index calls flush before it returns.
 */
#include "services/logger/PersistentStore.h"

#include "services/logger/LocalStorePool.h"
#include "services/logger/createUID.h"

namespace zumora {

using nlohmann::json;

namespace {
constexpr const char* VALUE = "value";
}  // namespace

PersistentStore::PersistentStore(std::string name) : storeName(std::move(name)) {}

// An empty string covers both an unknown key and a record without a text id, so callers need only
// one check.
std::string PersistentStore::payloadOf(const std::string& key) {
    auto info = LocalStorePool::getObject(storeName)->getObjectClone(key);
    if (!info || !info->is_object()) return "";
    auto id = info->find(NAME_FIELD);
    return id != info->end() && id->is_string() ? id->get<std::string>() : "";
}

void PersistentStore::setObject(const std::string& key, const json& value, const json& metaData) {
    const std::string previous = payloadOf(key);
    if (!previous.empty()) LocalStorePool::clearObject(previous);
    const std::string id = createUID();
    auto payload = LocalStorePool::getObject(id);
    payload->setObject(VALUE, value);
    // A payload that could not be written keeps its handle, because letting it go could lose the
    // only copy of the value.
    if (payload->flush()) LocalStorePool::releaseObject(id);
    json info = metaData.is_object() ? metaData : json::object();
    // Set after the metadata is copied, so a "name" in metaData cannot displace the payload's id.
    info[NAME_FIELD] = id;
    LocalStorePool::getObject(storeName)->setObject(key, std::move(info));
    flush();
}

void PersistentStore::removeObject(const std::string& key) {
    const std::string id = payloadOf(key);
    if (!id.empty()) LocalStorePool::clearObject(id);
    if (LocalStorePool::getObject(storeName)->removeObject(key)) flush();
}

std::optional<json> PersistentStore::getObject(const std::string& key) {
    const std::string id = payloadOf(key);
    if (id.empty()) return std::nullopt;
    // A payload that is gone gives none here, though containsKey, which looks only at the index,
    // still says true.
    auto value = LocalStorePool::getObject(id)->getObjectClone(VALUE);
    LocalStorePool::releaseObject(id);
    return value;
}

bool PersistentStore::containsKey(const std::string& key) { return LocalStorePool::getObject(storeName)->containsKey(key); }

std::optional<std::string> PersistentStore::setMetaData(const std::string& key, const std::string& metaName,
                                                        const json& value) {
    auto index = LocalStorePool::getObject(storeName);
    auto info = index->getObjectClone(key);
    if (!info || !info->is_object()) return "object key not recognized";
    if (metaName == NAME_FIELD) return "'name' is reserved for internal use";
    (*info)[metaName] = value;
    index->setObject(key, std::move(*info));
    flush();
    return std::nullopt;
}

std::optional<json> PersistentStore::getMetaData(const std::string& key, const std::string& metaName) {
    auto info = LocalStorePool::getObject(storeName)->getObjectClone(key);
    if (!info || !info->is_object()) return std::nullopt;
    auto found = info->find(metaName);
    if (found == info->end()) return std::nullopt;
    return *found;
}

void PersistentStore::clear() {
    auto index = LocalStorePool::getObject(storeName);
    // Works on the index directly instead of through removeObject, so the index is written once at
    // the end and not once per key.
    for (const std::string& key : index->keys()) {
        const std::string id = payloadOf(key);
        if (!id.empty()) LocalStorePool::clearObject(id);
        index->removeObject(key);
    }
    flush();
}

void PersistentStore::flush() { LocalStorePool::getObject(storeName)->flush(); }

}  // namespace zumora
