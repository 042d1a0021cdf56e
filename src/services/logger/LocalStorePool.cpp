/*
 * Opens, empties and releases named local stores by forwarding to LocalStore, keeping no state
 * itself.
 */
#include "services/logger/LocalStorePool.h"

namespace zumora {

using engine::store::LocalStore;

std::shared_ptr<LocalStore> LocalStorePool::getObject(const std::string& name) { return LocalStore::open(name); }

void LocalStorePool::clearObject(const std::string& name) {
    // Opened first so there is a store to empty.
    LocalStore::open(name)->clear();
    LocalStore::release(name);
}

void LocalStorePool::releaseObject(const std::string& name) { LocalStore::release(name); }

}  // namespace zumora
