#pragma once
#include <memory>
#include <string>

#include "engine/store/LocalStore.h"

namespace zumora {

// The logging library's open local stores: its queue index, its cache index and one small
// store per queued request or cached value.
class LocalStorePool {
public:
    LocalStorePool() = delete;

    // The store of that name, opened on first use.
    static std::shared_ptr<engine::store::LocalStore> getObject(const std::string& name);
    // Empties the store on disk and lets its handle go.
    static void clearObject(const std::string& name);
    // Writes the store's changes and lets its handle go (a payload written once and then
    // only read again at its turn need not stay open).
    static void releaseObject(const std::string& name);
};

}  // namespace zumora
