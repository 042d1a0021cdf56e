#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"

namespace engine::store {
namespace fs = std::filesystem;
namespace {
constexpr const char* TRACE = "store";

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return ok; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(stmt); }
    void reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    std::string column(int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))) : std::string();
    }

private:
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
};

// The primary result code (extended codes carry the reason in their upper bits).
int primary(int rc) { return rc & 0xff; }
// The primary result code of running the statements.
int exec(sqlite3* db, const char* sql) { return primary(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
bool isBusy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }
bool isCorrupt(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }
}  // namespace

StoreDatabase::StoreDatabase(fs::path path) : file(std::move(path)) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::milliseconds(OPEN_WAIT_MS);
    auto remainingMs = [&deadline] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        return static_cast<int>(std::max<long long>(left, 1));
    };
    int rc = openFile(remainingMs());
    // Another process (a second copy of the game, a backup tool) holds the file: wait for it
    // within the bound rather than take its lock for damage.
    while (isBusy(rc) && Steady::now() < deadline) {
        close();
        rc = openFile(remainingMs());
    }
    if (rc == SQLITE_OK) return;
    close();
    // Only a file SQLite itself calls damaged, and that a full check confirms, is moved
    // aside; a full disk, a read error or a lock says nothing about the child's records.
    if (isCorrupt(rc) && confirmedCorrupt()) {
        moveAside(sqlite3_errstr(rc));
        rc = openFile(remainingMs());
        if (rc == SQLITE_OK) return;
        close();
    }
    core::Trace::log(TRACE, std::string("local stores cannot be opened (") + sqlite3_errstr(rc) +
                                "); the file is left as it is and this run keeps its changes in memory");
}

StoreDatabase::~StoreDatabase() { close(); }

int StoreDatabase::openFile(int busyMs) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return primary(rc);
    sqlite3_busy_timeout(db, busyMs);
    // WAL keeps the last committed state readable whatever moment the process dies at; FULL
    // syncs every commit, so a record written before a kill is still there after it.
    if ((rc = exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return rc;
    if ((rc = exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return rc;
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check) return primary(sqlite3_errcode(db));
        rc = check.step();
        if (rc != SQLITE_ROW) return primary(rc);
        if (check.column(0) != "ok") return SQLITE_CORRUPT;
    }
    // records: one row per store and key. appended: entries added to a key's array since its
    // row was last written, in order, so adding to a long queue writes one entry, not the queue.
    rc = exec(db,
              "CREATE TABLE IF NOT EXISTS records ("
              " store TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
              " PRIMARY KEY (store, key)) WITHOUT ROWID;"
              "CREATE TABLE IF NOT EXISTS appended ("
              " store TEXT NOT NULL, key TEXT NOT NULL, seq INTEGER NOT NULL, value TEXT NOT NULL,"
              " PRIMARY KEY (store, key, seq)) WITHOUT ROWID");
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, WRITE_WAIT_MS);
    return rc;
}

bool StoreDatabase::confirmedCorrupt() const {
    sqlite3* check = nullptr;
    bool corrupt = false;
    if (sqlite3_open_v2(file.c_str(), &check, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(check, WRITE_WAIT_MS);
        Statement full(check, "PRAGMA integrity_check");
        if (!full) {
            corrupt = isCorrupt(primary(sqlite3_errcode(check)));
        } else {
            int rc = full.step();
            corrupt = rc == SQLITE_ROW ? full.column(0) != "ok" : isCorrupt(primary(rc));
        }
    }
    sqlite3_close_v2(check);
    return corrupt;
}

void StoreDatabase::close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

void StoreDatabase::moveAside(const std::string& why) {
    close();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(static_cast<long long>(core::Clock::current().epochMs()));
    fs::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        fs::path sideAside = aside;
        sideAside += suffix;
        std::error_code ignored;
        if (fs::exists(side, ignored)) fs::rename(side, sideAside, ignored);
    }
    core::Trace::log(TRACE, "local store database unreadable (" + why + "); moved aside to " +
                                aside.filename().string() + (ec ? " failed: " + ec.message() : ""));
}

bool StoreDatabase::load(const std::string& store, std::vector<Row>& rows, std::vector<Row>* appended) {
    rows.clear();
    if (appended) appended->clear();
    if (!db) return false;
    auto readAll = [&](const char* sql, std::vector<Row>& out) {
        Statement select(db, sql);
        if (!select) return false;
        select.bind(1, store);
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) out.emplace_back(select.column(0), select.column(1));
        return rc == SQLITE_DONE;
    };
    if (!readAll("SELECT key, value FROM records WHERE store = ?1 ORDER BY key", rows) ||
        (appended && !readAll("SELECT key, value FROM appended WHERE store = ?1 ORDER BY key, seq", *appended))) {
        core::Trace::log(TRACE, "cannot read store " + store + ": " + sqlite3_errmsg(db));
        rows.clear();
        if (appended) appended->clear();
        return false;
    }
    return true;
}

bool StoreDatabase::write(const std::string& store, const std::vector<Row>& upserts,
                          const std::vector<std::string>& deletes, const std::vector<Row>& appends) {
    // Not open: the open already said this run keeps its changes in memory.
    if (!db) return false;
    if (upserts.empty() && deletes.empty() && appends.empty()) return true;
    if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
        core::Trace::log(TRACE, "cannot write store " + store + ": " + sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    {
        Statement put(db, "INSERT OR REPLACE INTO records (store, key, value) VALUES (?1, ?2, ?3)");
        Statement drop(db, "DELETE FROM records WHERE store = ?1 AND key = ?2");
        Statement dropAppended(db, "DELETE FROM appended WHERE store = ?1 AND key = ?2");
        Statement append(db,
                         "INSERT INTO appended (store, key, seq, value) VALUES (?1, ?2,"
                         " (SELECT IFNULL(MAX(seq), 0) + 1 FROM appended WHERE store = ?1 AND key = ?2), ?3)");
        ok = put && drop && dropAppended && append;
        auto run = [&](Statement& statement, const std::string& key, const std::string* value) {
            statement.bind(1, store);
            statement.bind(2, key);
            if (value) statement.bind(3, *value);
            bool done = statement.step() == SQLITE_DONE;
            statement.reset();
            return done;
        };
        // A key written whole or deleted takes its appended entries with it.
        for (std::size_t i = 0; ok && i < deletes.size(); ++i)
            ok = run(drop, deletes[i], nullptr) && run(dropAppended, deletes[i], nullptr);
        for (std::size_t i = 0; ok && i < upserts.size(); ++i)
            ok = run(dropAppended, upserts[i].first, nullptr) && run(put, upserts[i].first, &upserts[i].second);
        for (std::size_t i = 0; ok && i < appends.size(); ++i) ok = run(append, appends[i].first, &appends[i].second);
    }
    if (ok) ok = exec(db, "COMMIT") == SQLITE_OK;
    if (!ok) {
        core::Trace::log(TRACE, "cannot write store " + store + ": " + sqlite3_errmsg(db));
        exec(db, "ROLLBACK");
    }
    return ok;
}

}  // namespace engine::store
