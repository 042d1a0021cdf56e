#include "engine/store/LocalStore.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/FileEvents.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/loop/FrameTask.h"
#include "engine/store/StoreCommit.h"
#include "engine/store/StoreDatabase.h"

namespace engine::store {
namespace {
constexpr const char* TRACE = "store";
constexpr const char* DATABASE_FILE = "localstores.sqlite";

}  // namespace

struct StoreRegistry;
StoreRegistry& registry();

// The open stores and the database file under them, torn down in one place so the stores
// are written before the database closes, also when the process exits normally. It also
// holds the open commit: its depth, the files it saves, and what an earlier commit left.
struct StoreRegistry {
    std::unordered_map<std::string, std::shared_ptr<LocalStore>> open;
    std::unique_ptr<StoreDatabase> database;
    // Open stores whose last write failed, written again from the frame loop.
    std::set<std::string> waiting;
    double nextTryMs = 0;
    std::unique_ptr<loop::FrameTask> retry;
    // Open commits (nested ones join the outermost) and the files they save, in save order.
    int depth = 0;
    unsigned generation = 0;
    std::vector<std::string> what;
    std::vector<std::pair<std::filesystem::path, std::string>> staged;
    // Stores released while a commit was open: dropped once it landed.
    std::set<std::string> releasing;
    // A commit's intent whose files are not all replaced yet (replaced again by the next save
    // or the next opening of the stores, never from the frame loop: a file that cannot be
    // written now rarely can a moment later).
    bool unfinished = false;
    // A commit whose transaction failed: retried from the frame loop, whole.
    bool held = false;

    StoreDatabase& db() {
        if (!database) {
            database = std::make_unique<StoreDatabase>(core::AppFolders::data() / DATABASE_FILE);
            unfinished = true;
            finishIntents();
        }
        return *database;
    }
    // Held changes of a commit that could not write: the next write takes them all again.
    bool residue() const { return !staged.empty() || unfinished; }
    bool finishIntents();
    bool commitAll();
    // Starts the frame loop's retry (the store's name, or none for a held commit).
    void behind(const std::string& name) {
        // A file that is not open is not retried: Try again opens it, or nothing is written.
        if (!db().isOpen() || (!name.empty() && !open.count(name))) return;
        if (waiting.empty()) nextTryMs = core::Clock::current().nowMs() + LocalStore::RETRY_MS;
        if (!name.empty()) waiting.insert(name);
        if (!retry) retry = std::make_unique<loop::FrameTask>(loop::FramePhase::Timers, [] { return registry().retryDue(); });
        retry->wake();
    }
    // One frame's look at the waiting stores: nothing until the retry is due, then one write
    // of each (each waits no longer than a write ever does); a held commit is written whole.
    bool retryDue() {
        if (waiting.empty() && !held) return false;
        const double now = core::Clock::current().nowMs();
        if (now < nextTryMs) return true;
        nextTryMs = now + LocalStore::RETRY_MS;
        if (held) {
            if (!commitAll()) return true;
            waiting.clear();
            return false;
        }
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
        depth = 0;
        ++generation;
        if ((!open.empty() || residue()) && !commitAll() && database && database->isOpen()) {
            // The application is closing: the frame loop no longer runs, so the last changes
            // may wait for another program's lock a while rather than be lost, within one bound:
            // the stores go in one transaction.
            database->setBusyWait(StoreDatabase::CLOSING_WAIT_MS);
            if (!commitAll()) core::Trace::log(TRACE, "the stores could not be written before closing");
            database->setBusyWait(StoreDatabase::WRITE_WAIT_MS);
        }
        open.clear();
        waiting.clear();
        retry.reset();
        releasing.clear();
        staged.clear();
        what.clear();
        unfinished = false;
        held = false;
        database.reset();
    }
    ~StoreRegistry() { closeAll(); }
};

StoreRegistry& registry() {
    static StoreRegistry r;
    return r;
}
// Open stores are written out and closed; the next use opens the file of the data folder then.
[[maybe_unused]] const bool storesReset =
    core::RunState::add("engine local stores", core::RunState::Depth::Engine, [] { registry().closeAll(); });

namespace {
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
    // Its changes belong to the open commit: the store is dropped once that has landed.
    if (r.depth > 0) {
        r.releasing.insert(name);
        return;
    }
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
        // With exceptions turned off, a bad text gives a discarded value instead of throwing.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            // Left on disk untouched: the key is not known here, so no write deletes it.
            core::Trace::log(TRACE, "unreadable value skipped in store " + name);
            continue;
        }
        values[key] = std::make_shared<nlohmann::json>(std::move(parsed));
        sync[key] = Sync{true, false, false, {}, {}};
    }
    // Entries saved singly by addObject are put back onto their array: a row [1,2] with an added 3
    // loads as [1,2,3]. The whole values must therefore be loaded first.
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
    // The caller can now change the value without telling the store. The first hand-out forces one
    // whole write, which records the text later flushes compare with. Queued entries are dropped
    // because that write contains them.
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
    // A deep copy, so the key is not marked as shared and addObject can go on saving single
    // entries.
    return *found->second;
}

std::optional<nlohmann::json> LocalStore::getFrontClone(const std::string& key, std::size_t count) const {
    auto found = values.find(key);
    if (found == values.end() || !found->second || !found->second->is_array()) return std::nullopt;
    const nlohmann::json& all = *found->second;
    // A count beyond the size is cut to it: 10 of 3 entries gives 3, and 0 gives an empty array.
    // Only the front part is copied.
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
    // A new object takes the key; pointers handed out earlier keep the old value and no longer
    // affect the store.
    values[key] = std::make_shared<nlohmann::json>(std::move(value));
    Sync& state = sync[key];
    state.whole = true;
    state.appended.clear();
}

void LocalStore::setObject(const std::string& key, Value value) {
    // A null pointer is stored as a JSON null, so the key still exists.
    if (!value) value = std::make_shared<nlohmann::json>();
    values[key] = std::move(value);
    Sync& state = sync[key];
    // The store keeps the caller's own pointer, so later changes through it count and are found by
    // the comparison in flush().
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
    // The record has to outlive the value, since flush() finds the keys to delete by records that
    // are on disk but have no value.
    Sync& state = sync[key];
    state.whole = true;
    state.appended.clear();
    return true;
}

bool LocalStore::addObject(const std::string& key, nlohmann::json value, std::string_view todo) {
    auto current = values.find(key);
    if (todo == ADD && current != values.end() && current->second && current->second->is_array()) {
        Sync& state = sync[key];
        // Adding to an unshared array of 500 entries already on disk writes one entry, not 501. A
        // shared or wholly changed value is written in full anyway. The text is made before the
        // value is moved away below.
        if (!state.shared && !state.whole) state.appended.push_back(serialise(value));
        current->second->push_back(std::move(value));
    } else {
        put(key, todo == ADD ? nlohmann::json::array({std::move(value)}) : std::move(value));
    }
    return flush();
}

StoreDatabase::Changes LocalStore::pending() {
    StoreDatabase::Changes changes;
    changes.store = name;
    for (const auto& [key, value] : values) {
        Sync& state = sync[key];
        if (state.shared) {
            std::string text = serialise(value ? *value : nlohmann::json());
            if (!state.onDisk || state.whole || text != state.diskText) changes.upserts.emplace_back(key, std::move(text));
        } else if (!state.onDisk || state.whole) {
            changes.upserts.emplace_back(key, serialise(value ? *value : nlohmann::json()));
        } else {
            for (const std::string& entry : state.appended) changes.appends.emplace_back(key, entry);
        }
    }
    for (const auto& [key, state] : sync)
        if (state.onDisk && !values.count(key)) changes.deletes.push_back(key);
    return changes;
}

void LocalStore::written(const StoreDatabase::Changes& changes) {
    for (const auto& [key, text] : changes.upserts) {
        Sync& state = sync[key];
        state.onDisk = true;
        state.whole = false;
        state.appended.clear();
        if (state.shared) state.diskText = text;
    }
    for (const auto& [key, entry] : changes.appends) sync[key].appended.clear();
    // Removed keys are gone from the disk now, or never reached it.
    for (auto it = sync.begin(); it != sync.end();)
        it = values.count(it->first) ? std::next(it) : sync.erase(it);
}

bool LocalStore::flush() {
    auto& r = registry();
    // Goes with the open commit; what an earlier commit could not write goes with this one.
    if (r.depth > 0) return true;
    if (r.residue()) return r.commitAll();
    StoreDatabase::Changes changes = pending();
    if (!r.db().write(name, changes.upserts, changes.deletes, changes.appends)) {
        r.behind(name);
        return false;
    }
    written(changes);
    if (!changes.empty()) core::FileEvents::announce(core::FileEvents::Kind::Saved, r.db().path());
    return true;
}

bool LocalStore::clear() {
    // The sync records stay, so flush() still knows which keys to delete from the disk.
    values.clear();
    return flush();
}

namespace {
constexpr const char* FILES_KEY = "files";

// The folder the intents' file names are relative to: app storage, beside the database.
std::filesystem::path storageFolder(const StoreDatabase& db) { return db.path().parent_path().lexically_normal(); }
}  // namespace

bool StoreRegistry::finishIntents() {
    if (!database || !database->isOpen()) return false;
    std::vector<std::pair<long long, std::string>> intents;
    if (!database->intents(intents)) return false;
    if (intents.empty()) {
        unfinished = false;
        return true;
    }
    const std::filesystem::path folder = storageFolder(*database);
    long long finished = 0;
    bool ok = true;
    for (const auto& [id, body] : intents) {
        auto intent = nlohmann::json::parse(body, nullptr, false);
        auto files = intent.is_object() ? intent.find(FILES_KEY) : intent.end();
        if (intent.is_discarded() || !intent.is_object() || files == intent.end() || !files->is_array()) {
            // Nothing can be done with it: kept no longer, so it holds back no later save.
            core::Trace::log(TRACE, "unreadable unfinished save dropped");
            finished = id;
            continue;
        }
        for (const auto& file : *files) {
            auto path = file.is_object() ? file.find("path") : file.end();
            auto text = file.is_object() ? file.find("text") : file.end();
            std::optional<std::filesystem::path> target;
            if (path != file.end() && path->is_string() && text != file.end() && text->is_string())
                target = core::resolveUnder(folder, path->get<std::string>());
            if (!target) {
                core::Trace::log(TRACE, "unfinished save names a file outside app storage; skipped");
                continue;
            }
            if (!core::writeFileAtomic(*target, text->get<std::string>(), false)) {
                ok = false;
                break;
            }
        }
        if (!ok) break;
        finished = id;
    }
    if (finished > 0 && !database->finishIntents(finished)) ok = false;
    if (finished > 0 && ok)
        core::Trace::log(TRACE, "finished " + std::to_string(intents.size()) + " interrupted saves");
    unfinished = !ok;
    return ok;
}

bool StoreRegistry::commitAll() {
    StoreDatabase& store = db();
    // Older intents land first, so a file they hold never overwrites a newer one.
    const bool olderDone = !unfinished || finishIntents();
    std::vector<StoreDatabase::Changes> changes;
    std::vector<LocalStore*> stores;
    for (auto& [name, local] : open) {
        changes.push_back(local->pending());
        stores.push_back(local.get());
    }
    std::string saves;
    for (const std::string& w : what) saves += (saves.empty() ? "" : ", ") + w;
    std::string intent;
    if (!staged.empty()) {
        const std::filesystem::path folder = storageFolder(store);
        nlohmann::json files = nlohmann::json::array();
        for (const auto& [file, text] : staged)
            files.push_back({{"path", file.lexically_relative(folder).generic_string()}, {"text", text}});
        intent = nlohmann::json{{"save", saves}, {FILES_KEY, std::move(files)}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    long long id = 0;
    if (!store.writeAll(changes, staged.empty() ? nullptr : &intent, &id)) {
        if (!staged.empty() || !saves.empty())
            core::Trace::log(TRACE, "save not written (" + (saves.empty() ? std::string("stores") : saves) +
                                        "); all of it stays in memory for the next write");
        held = true;
        for (std::size_t i = 0; i < stores.size(); ++i)
            if (!changes[i].empty()) behind(stores[i]->getName());
        behind("");
        return false;
    }
    held = false;
    for (std::size_t i = 0; i < stores.size(); ++i) stores[i]->written(changes[i]);
    what.clear();
    for (const std::string& name : releasing) open.erase(name);
    releasing.clear();
    const bool any = !staged.empty() || std::any_of(changes.begin(), changes.end(), [](const auto& c) { return !c.empty(); });
    if (staged.empty()) {
        if (any) core::FileEvents::announce(core::FileEvents::Kind::Saved, store.path());
        return olderDone;
    }
    auto files = std::move(staged);
    staged.clear();
    bool ok = true;
    // A file that cannot be replaced now is replaced from the intent by the next write or run.
    for (const auto& [file, text] : files)
        if (!(ok = core::writeFileAtomic(file, text, false))) break;
    if (ok && olderDone && store.finishIntents(id)) {
        core::FileEvents::announce(core::FileEvents::Kind::Saved, store.path());
        return true;
    }
    unfinished = true;
    return false;
}

StoreCommit::StoreCommit(std::string what) {
    auto& r = registry();
    outermost = r.depth == 0;
    ++r.depth;
    generation = r.generation;
    r.what.push_back(std::move(what));
}

StoreCommit::~StoreCommit() { commit(); }

bool StoreCommit::commit() {
    if (done) return true;
    done = true;
    auto& r = registry();
    // The stores were reset meanwhile: what was open was written then.
    if (generation != r.generation || r.depth == 0) return false;
    if (--r.depth > 0) return true;
    return r.commitAll();
}

bool StoreCommit::isOpen() { return registry().depth > 0; }

bool StoreCommit::saveFile(const std::filesystem::path& file, std::string content) {
    auto& r = registry();
    // App storage as the stores have it (opening them only for a file that belongs there).
    const std::filesystem::path folder =
        r.database ? storageFolder(*r.database) : core::AppFolders::data().lexically_normal();
    const std::filesystem::path target = file.lexically_normal();
    const std::filesystem::path relative = target.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return core::writeFileAtomic(target, content);
    StoreCommit own("file " + relative.generic_string());
    auto same = std::find_if(r.staged.begin(), r.staged.end(), [&](const auto& f) { return f.first == target; });
    if (same != r.staged.end()) same->second = std::move(content);
    else r.staged.emplace_back(target, std::move(content));
    return own.commit();
}

core::FileRead StoreCommit::readFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::filesystem::path target = file.lexically_normal();
    for (const auto& [held, text] : registry().staged)
        if (held == target) return core::FileRead{text, core::FileTrouble::None};
    return core::readRegularFile(file, maxBytes);
}

bool StoreCommit::exists(const std::filesystem::path& file) {
    const std::filesystem::path target = file.lexically_normal();
    for (const auto& [held, text] : registry().staged)
        if (held == target) return true;
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

bool StoreCommit::finishInterrupted() {
    auto& r = registry();
    r.db();
    return r.finishIntents();
}

}  // namespace engine::store
