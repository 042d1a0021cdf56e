#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"
#include "engine/store/EventVfs.h"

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
    void bind(int index, long long number) { sqlite3_bind_int64(stmt, index, number); }
    long long number(int index) { return sqlite3_column_int64(stmt, index); }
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
// What openFile answers for a file that holds another program's tables.
constexpr int FOREIGN = SQLITE_MISMATCH;

const char* wordsFor(StoreDatabase::Trouble trouble) {
    using T = StoreDatabase::Trouble;
    switch (trouble) {
    case T::None: return "open";
    case T::DiskFull: return "the disk is full";
    case T::Locked: return "another program holds the file";
    case T::ReadOnly: return "the file or its folder cannot be written";
    case T::NotOurs: return "the file is another program's database";
    case T::Unsafe: return "the file is not a plain file of the game's";
    case T::Failed: return "the file cannot be read";
    }
    return "the file cannot be opened";
}
}  // namespace

StoreDatabase::Trouble StoreDatabase::checkFiles(std::string& detail) const {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path side = file;
        side += suffix;
        struct stat st {};
        if (::lstat(side.c_str(), &st) != 0) continue;
        // SQLite would follow a link or open a pipe in a side file's place as it is.
        if (S_ISLNK(st.st_mode)) {
            detail = side.string() + " is a link";
            return Trouble::Unsafe;
        }
        if (!S_ISREG(st.st_mode)) {
            detail = side.string() + " is not a plain file";
            return Trouble::Unsafe;
        }
        if (static_cast<unsigned long long>(st.st_size) > core::FileLimits::DATABASE) {
            detail = side.string() + " is far larger than the game's stores grow";
            return Trouble::Unsafe;
        }
    }
    return Trouble::None;
}

StoreDatabase::Trouble StoreDatabase::troubleOf(int rc) const {
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return Trouble::DiskFull;
    switch (rc) {
    case SQLITE_FULL: return Trouble::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Trouble::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return Trouble::ReadOnly;
    case FOREIGN: return Trouble::NotOurs;
    case SQLITE_CANTOPEN: {
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return Trouble::ReadOnly;
        if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), R_OK | W_OK) != 0) return Trouble::ReadOnly;
        return Trouble::Failed;
    }
    default: return Trouble::Failed;
    }
}

StoreDatabase::StoreDatabase(fs::path path) : file(std::move(path)) {
    std::string unsafe;
    if ((why = checkFiles(unsafe)) != Trouble::None) {
        core::Trace::log(TRACE, "local stores cannot be opened: " + unsafe + "; nothing is followed or changed");
        return;
    }
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::milliseconds(OPEN_WAIT_MS);
    auto remainingMs = [&deadline] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        return static_cast<int>(std::max<long long>(left, 1));
    };
    // The system's own reason for a failure (a full disk shows as ENOSPC under several
    // SQLite codes: a failed write, sync, truncation or growth of the shared memory file).
    auto attempt = [this](int ms) {
        int result = openFile(ms);
        systemErrno = result != SQLITE_OK && db ? sqlite3_system_errno(db) : 0;
        return result;
    };
    int rc = attempt(remainingMs());
    // Another process (a second copy of the game, a backup tool) holds the file: wait for it
    // within the bound rather than take its lock for damage.
    while (isBusy(rc) && Steady::now() < deadline) {
        close();
        rc = attempt(remainingMs());
    }
    if (rc == SQLITE_OK) return;
    close();
    // Only a file SQLite itself calls damaged, and that a full check confirms, is moved
    // aside; a full disk, a read error or a lock says nothing about the child's records.
    if (isCorrupt(rc) && confirmedCorrupt()) {
        moveAside(sqlite3_errstr(rc));
        rc = attempt(remainingMs());
        if (rc == SQLITE_OK) return;
        close();
    }
    why = troubleOf(rc);
    core::Trace::log(TRACE, std::string("local stores cannot be opened (") + wordsFor(why) + ": " +
                                (rc == FOREIGN ? "other tables" : sqlite3_errstr(rc)) +
                                "); the file is left as it is and this run keeps its changes in memory");
}

void StoreDatabase::setBusyWait(int ms) {
    if (db) sqlite3_busy_timeout(db, ms);
}

StoreDatabase::Trouble StoreDatabase::checkSchema() {
    // Our two tables with their own columns, and any table of ours added later beside them; a
    // file that has tables but not ours belongs to someone else and is never written into.
    bool anyTable = false, records = false;
    {
        Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (!tables) return Trouble::Failed;
        int rc;
        while ((rc = tables.step()) == SQLITE_ROW) {
            anyTable = true;
            if (tables.column(0) == "records") records = true;
        }
        if (rc != SQLITE_DONE) return Trouble::Failed;
    }
    if (anyTable && !records) return Trouble::NotOurs;
    auto columns = [this](const char* sql) {
        std::string names;
        Statement info(db, sql);
        if (!info) return names;
        while (info.step() == SQLITE_ROW) names += info.column(1) + ",";
        return names;
    };
    std::string recordColumns = columns("PRAGMA table_info(records)");
    std::string appendedColumns = columns("PRAGMA table_info(appended)");
    if (records && recordColumns != "store,key,value,") return Trouble::NotOurs;
    if (!appendedColumns.empty() && appendedColumns != "store,key,seq,value,") return Trouble::NotOurs;
    std::string intentColumns = columns("PRAGMA table_info(intents)");
    if (!intentColumns.empty() && intentColumns != "id,body,") return Trouble::NotOurs;
    return Trouble::None;
}

StoreDatabase::~StoreDatabase() { close(); }

int StoreDatabase::openFile(int busyMs) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             eventVfsName());
    if (rc != SQLITE_OK) return primary(rc);
    sqlite3_busy_timeout(db, busyMs);
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
    {
        // Looked at before anything is changed in the file (even its journal mode).
        Statement probe(db, "SELECT count(*) FROM sqlite_master");
        if (!probe) return primary(sqlite3_errcode(db));
        rc = probe.step();
        if (rc != SQLITE_ROW) return primary(rc);
    }
    if (checkSchema() == Trouble::NotOurs) return FOREIGN;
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
              " PRIMARY KEY (store, key, seq)) WITHOUT ROWID;"
              // intents: a save's files still to be replaced, written in the same transaction
              // as the save's records and deleted once the files are in place.
              "CREATE TABLE IF NOT EXISTS intents (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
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
    // A second damaged file in the same moment gets a name of its own, never the first's.
    for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(static_cast<long long>(core::Clock::current().epochMs())) + "-" +
                 std::to_string(n);
    }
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
    return writeAll({Changes{store, upserts, deletes, appends}});
}

bool StoreDatabase::writeAll(const std::vector<Changes>& changes, const std::string* intent, long long* intentId) {
    // Not open: the open already said this run keeps its changes in memory.
    if (!db) return false;
    const bool nothing = !intent && std::all_of(changes.begin(), changes.end(), [](const Changes& c) { return c.empty(); });
    if (nothing) return true;
    std::string names;
    for (const Changes& c : changes)
        if (!c.empty()) names += (names.empty() ? "" : ", ") + c.store;
    if (names.empty()) names = "intents";
    if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
        core::Trace::log(TRACE, "cannot write store " + names + ": " + sqlite3_errmsg(db));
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
        Statement note(db, "INSERT INTO intents (body) VALUES (?1)");
        ok = put && drop && dropAppended && append && note;
        for (const Changes& c : changes) {
            auto run = [&](Statement& statement, const std::string& key, const std::string* value) {
                statement.bind(1, c.store);
                statement.bind(2, key);
                if (value) statement.bind(3, *value);
                bool done = statement.step() == SQLITE_DONE;
                statement.reset();
                return done;
            };
            // A key written whole or deleted takes its appended entries with it.
            for (std::size_t i = 0; ok && i < c.deletes.size(); ++i)
                ok = run(drop, c.deletes[i], nullptr) && run(dropAppended, c.deletes[i], nullptr);
            for (std::size_t i = 0; ok && i < c.upserts.size(); ++i)
                ok = run(dropAppended, c.upserts[i].first, nullptr) && run(put, c.upserts[i].first, &c.upserts[i].second);
            for (std::size_t i = 0; ok && i < c.appends.size(); ++i)
                ok = run(append, c.appends[i].first, &c.appends[i].second);
        }
        if (ok && intent) {
            note.bind(1, *intent);
            ok = note.step() == SQLITE_DONE;
            if (ok && intentId) *intentId = static_cast<long long>(sqlite3_last_insert_rowid(db));
        }
    }
    if (ok) ok = exec(db, "COMMIT") == SQLITE_OK;
    if (!ok) {
        core::Trace::log(TRACE, "cannot write store " + names + ": " + sqlite3_errmsg(db));
        exec(db, "ROLLBACK");
    }
    return ok;
}

std::vector<std::string> StoreDatabase::stores() {
    std::vector<std::string> names;
    if (!db) return names;
    Statement select(db, "SELECT DISTINCT store FROM records ORDER BY store");
    if (!select) return names;
    while (select.step() == SQLITE_ROW) names.push_back(select.column(0));
    return names;
}

bool StoreDatabase::intents(std::vector<std::pair<long long, std::string>>& out) {
    out.clear();
    if (!db) return false;
    Statement select(db, "SELECT id, body FROM intents ORDER BY id");
    if (!select) return false;
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) out.emplace_back(select.number(0), select.column(1));
    if (rc != SQLITE_DONE) {
        core::Trace::log(TRACE, std::string("cannot read unfinished saves: ") + sqlite3_errmsg(db));
        out.clear();
        return false;
    }
    return true;
}

bool StoreDatabase::finishIntents(long long upTo) {
    if (!db) return false;
    Statement drop(db, "DELETE FROM intents WHERE id <= ?1");
    if (!drop) return false;
    drop.bind(1, upTo);
    if (drop.step() == SQLITE_DONE) return true;
    core::Trace::log(TRACE, std::string("cannot mark a save done: ") + sqlite3_errmsg(db));
    return false;
}

}  // namespace engine::store
