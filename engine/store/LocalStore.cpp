#include "engine/store/LocalStore.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <unordered_map>

#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/loop/FrameTask.h"
#include "engine/store/StoreDatabase.h"

namespace engine::store {
namespace {
constexpr const char* TRACE = "store";
constexpr const char* DATABASE_FILE = "localstores.sqlite";

struct Registry;
Registry& registry();

// The open stores and the database file under them, torn down in one place so the stores
// are written before the database closes, also when the process exits normally.
struct Registry {
    std::unordered_map<std::string, std::shared_ptr<LocalStore>> open;
    std::unique_ptr<StoreDatabase> database;
    // Open stores whose last write failed, written again from the frame loop.
    std::set<std::string> waiting;
    double nextTryMs = 0;
    std::unique_ptr<loop::FrameTask> retry;

    StoreDatabase& db() {
        if (!database) database = std::make_unique<StoreDatabase>(core::AppFolders::data() / DATABASE_FILE);
        return *database;
    }
    void behind(const std::string& name) {
        // A file that is not open is not retried: Try again opens it, or nothing is written.
        if (!db().isOpen() || !open.count(name)) return;
        if (waiting.empty()) nextTryMs = core::Clock::current().nowMs() + LocalStore::RETRY_MS;
        waiting.insert(name);
        if (!retry) retry = std::make_unique<loop::FrameTask>(loop::FramePhase::Timers, [] { return registry().retryDue(); });
        retry->wake();
    }
    // One frame's look at the waiting stores: nothing until the retry is due, then one write
    // of each (each waits no longer than a write ever does).
    bool retryDue() {
        if (waiting.empty()) return false;
        const double now = core::Clock::current().nowMs();
        if (now < nextTryMs) return true;
        nextTryMs = now + LocalStore::RETRY_MS;
        for (auto it = waiting.begin(); it != waiting.end();) {
            auto found = open.find(*it);
            if (found == open.end() || found->second->flush()) {
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        return !waiting.empty();
    }
    void closeAll() {
        // The application is closing: the frame loop no longer runs, so the last changes may
        // wait for another program's lock a while rather than be lost, within one bound for all.
        using Steady = std::chrono::steady_clock;
        const auto deadline = Steady::now() + std::chrono::milliseconds(StoreDatabase::CLOSING_WAIT_MS);
        for (auto& [name, store] : open) {
            if (store->flush() || !database || !database->isOpen()) continue;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
            database->setBusyWait(static_cast<int>(std::max<long long>(left, 1)));
            if (!store->flush()) core::Trace::log(TRACE, "store " + name + " could not be written before closing");
            database->setBusyWait(StoreDatabase::WRITE_WAIT_MS);
        }
        open.clear();
        waiting.clear();
        retry.reset();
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
    // A store whose write failed stays open, so the frame loop's retry still has its changes.
    if (!found->second->flush()) return;
    r.open.erase(found);
}

void LocalStore::closeAll() { registry().closeAll(); }

StoreDatabase::Trouble LocalStore::trouble() { return registry().db().trouble(); }

std::filesystem::path LocalStore::databaseFile() { return core::AppFolders::data() / DATABASE_FILE; }

bool LocalStore::reopen() {
    auto& r = registry();
    if (r.db().isOpen()) return true;
    if (!r.open.empty())
        core::Trace::log(TRACE, "stores read while their file could not be opened are dropped unwritten");
    r.open.clear();
    r.waiting.clear();
    r.database.reset();
    return r.db().isOpen();
}

std::size_t LocalStore::waitingStores() { return registry().waiting.size(); }

void LocalStore::load() {
    std::vector<StoreDatabase::Row> rows, appended;
    if (!registry().db().load(name, rows, &appended)) return;
    for (auto& [key, text] : rows) {
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            // Left on disk untouched: the key is not known here, so no write deletes it.
            core::Trace::log(TRACE, "unreadable value skipped in store " + name);
            continue;
        }
        values[key] = std::make_shared<nlohmann::json>(std::move(parsed));
        sync[key] = Sync{true, false, false, {}, {}};
    }
    for (auto& [key, text] : appended) {
        auto found = values.find(key);
        auto entry = nlohmann::json::parse(text, nullptr, false);
        if (found == values.end() || !found->second->is_array() || entry.is_discarded()) {
            core::Trace::log(TRACE, "unreadable added entry skipped in store " + name);
            continue;
        }
        found->second->push_back(std::move(entry));
    }
}

LocalStore::Value LocalStore::getObject(const std::string& key) {
    auto found = values.find(key);
    if (found == values.end()) return nullptr;
    Sync& state = sync[key];
    if (!state.shared) {
        // What the disk holds is known as text only from the next whole write on.
        state.shared = true;
        state.whole = true;
        state.appended.clear();
    }
    return found->second;
}

std::optional<nlohmann::json> LocalStore::getObjectClone(const std::string& key) const {
    auto found = values.find(key);
    if (found == values.end() || !found->second) return std::nullopt;
    return *found->second;
}

std::optional<nlohmann::json> LocalStore::getFrontClone(const std::string& key, std::size_t count) const {
    auto found = values.find(key);
    if (found == values.end() || !found->second || !found->second->is_array()) return std::nullopt;
    const nlohmann::json& all = *found->second;
    auto end = all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()));
    return nlohmann::json(std::vector<nlohmann::json>(all.begin(), end));
}

bool LocalStore::containsKey(const std::string& key) const { return values.count(key) != 0; }

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const auto& [key, value] : values) out.push_back(key);
    return out;
}

void LocalStore::put(const std::string& key, nlohmann::json value) {
    values[key] = std::make_shared<nlohmann::json>(std::move(value));
    Sync& state = sync[key];
    state.whole = true;
    state.appended.clear();
}

void LocalStore::setObject(const std::string& key, Value value) {
    if (!value) value = std::make_shared<nlohmann::json>();
    values[key] = std::move(value);
    Sync& state = sync[key];
    state.shared = true;
    state.whole = true;
    state.appended.clear();
}

LocalStore::Value LocalStore::setObject(const std::string& key, nlohmann::json value) {
    auto live = std::make_shared<nlohmann::json>(std::move(value));
    setObject(key, live);
    return live;
}

bool LocalStore::removeObject(const std::string& key) {
    if (values.erase(key) == 0) return false;
    Sync& state = sync[key];
    state.whole = true;
    state.appended.clear();
    return true;
}

bool LocalStore::addObject(const std::string& key, nlohmann::json value, std::string_view todo) {
    auto current = values.find(key);
    if (todo == ADD && current != values.end() && current->second && current->second->is_array()) {
        Sync& state = sync[key];
        if (!state.shared && !state.whole) state.appended.push_back(serialise(value));
        current->second->push_back(std::move(value));
    } else {
        put(key, todo == ADD ? nlohmann::json::array({std::move(value)}) : std::move(value));
    }
    return flush();
}

bool LocalStore::flush() {
    std::vector<StoreDatabase::Row> upserts, appends;
    std::vector<std::string> deletes;
    for (const auto& [key, value] : values) {
        Sync& state = sync[key];
        if (state.shared) {
            std::string text = serialise(value ? *value : nlohmann::json());
            if (!state.onDisk || state.whole || text != state.diskText) upserts.emplace_back(key, std::move(text));
        } else if (!state.onDisk || state.whole) {
            upserts.emplace_back(key, serialise(value ? *value : nlohmann::json()));
        } else {
            for (const std::string& entry : state.appended) appends.emplace_back(key, entry);
        }
    }
    for (const auto& [key, state] : sync)
        if (state.onDisk && !values.count(key)) deletes.push_back(key);
    if (!registry().db().write(name, upserts, deletes, appends)) {
        registry().behind(name);
        return false;
    }
    for (auto& [key, text] : upserts) {
        Sync& state = sync[key];
        state.onDisk = true;
        state.whole = false;
        state.appended.clear();
        if (state.shared) state.diskText = std::move(text);
    }
    for (const auto& [key, entry] : appends) sync[key].appended.clear();
    // Removed keys are gone from the disk now, or never reached it.
    for (auto it = sync.begin(); it != sync.end();)
        it = values.count(it->first) ? std::next(it) : sync.erase(it);
    return true;
}

bool LocalStore::clear() {
    values.clear();
    return flush();
}

}  // namespace engine::store
