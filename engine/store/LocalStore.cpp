#include "engine/store/LocalStore.h"

#include <unordered_map>

#include "engine/core/AppFolders.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/store/StoreDatabase.h"

namespace engine::store {
namespace {
constexpr const char* TRACE = "store";
constexpr const char* DATABASE_FILE = "localstores.sqlite";

// The open stores and the database file under them, torn down in one place so the stores
// are written before the database closes, also when the process exits normally.
struct Registry {
    std::unordered_map<std::string, std::shared_ptr<LocalStore>> open;
    std::unique_ptr<StoreDatabase> database;

    StoreDatabase& db() {
        if (!database) database = std::make_unique<StoreDatabase>(core::AppFolders::data() / DATABASE_FILE);
        return *database;
    }
    void closeAll() {
        for (auto& [name, store] : open) store->flush();
        open.clear();
        database.reset();
    }
    ~Registry() { closeAll(); }
};

Registry& registry() {
    static Registry r;
    return r;
}
// Open stores are written out and closed; the next use opens the file of the data folder then.
[[maybe_unused]] const bool storesReset =
    core::RunState::add("engine local stores", core::RunState::Depth::Engine, [] { registry().closeAll(); });

std::string serialise(const nlohmann::json& value) {
    // Text that is not valid UTF-8 is kept byte for byte rather than failing the write.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

LocalStore::LocalStore(std::string name) : name(std::move(name)) {}

std::shared_ptr<LocalStore> LocalStore::open(const std::string& name) {
    auto& r = registry();
    auto found = r.open.find(name);
    if (found != r.open.end()) return found->second;
    auto store = std::make_shared<LocalStore>(name);
    store->load();
    r.open.emplace(name, store);
    return store;
}

void LocalStore::release(const std::string& name) {
    auto& r = registry();
    auto found = r.open.find(name);
    if (found == r.open.end()) return;
    found->second->flush();
    r.open.erase(found);
}

void LocalStore::closeAll() { registry().closeAll(); }

void LocalStore::load() {
    std::vector<StoreDatabase::Row> rows;
    if (!registry().db().load(name, rows)) return;
    for (auto& [key, text] : rows) {
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            // Left on disk untouched: the key is not known here, so no write deletes it.
            core::Trace::log(TRACE, "unreadable value skipped in store " + name);
            continue;
        }
        values[key] = std::make_shared<nlohmann::json>(std::move(parsed));
        onDisk[key] = std::move(text);
    }
}

LocalStore::Value LocalStore::getObject(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? nullptr : found->second;
}

std::optional<nlohmann::json> LocalStore::getObjectClone(const std::string& key) const {
    auto found = values.find(key);
    if (found == values.end() || !found->second) return std::nullopt;
    return *found->second;
}

bool LocalStore::containsKey(const std::string& key) const { return values.count(key) != 0; }

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const auto& [key, value] : values) out.push_back(key);
    return out;
}

void LocalStore::setObject(const std::string& key, Value value) {
    if (!value) value = std::make_shared<nlohmann::json>();
    values[key] = std::move(value);
}

LocalStore::Value LocalStore::setObject(const std::string& key, nlohmann::json value) {
    auto live = std::make_shared<nlohmann::json>(std::move(value));
    values[key] = live;
    return live;
}

bool LocalStore::removeObject(const std::string& key) { return values.erase(key) != 0; }

bool LocalStore::addObject(const std::string& key, nlohmann::json value, std::string_view todo) {
    if (todo == ADD) {
        Value current = getObject(key);
        if (current && current->is_array())
            current->push_back(std::move(value));
        else
            setObject(key, nlohmann::json::array({std::move(value)}));
    } else {
        setObject(key, std::move(value));
    }
    return flush();
}

bool LocalStore::flush() {
    std::vector<StoreDatabase::Row> upserts;
    std::vector<std::string> deletes;
    for (const auto& [key, value] : values) {
        std::string text = serialise(value ? *value : nlohmann::json());
        auto disk = onDisk.find(key);
        if (disk == onDisk.end() || disk->second != text) upserts.emplace_back(key, std::move(text));
    }
    for (const auto& [key, text] : onDisk)
        if (!values.count(key)) deletes.push_back(key);
    if (!registry().db().write(name, upserts, deletes)) return false;
    for (auto& [key, text] : upserts) onDisk[key] = std::move(text);
    for (const auto& key : deletes) onDisk.erase(key);
    return true;
}

bool LocalStore::clear() {
    values.clear();
    return flush();
}

}  // namespace engine::store
