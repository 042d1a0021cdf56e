#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine::store {

// The one SQLite file that holds every named local store: one row per store and key, the
// value as JSON text. Store names, keys and values only ever travel as bound parameters.
class StoreDatabase {
public:
    // One row to write: key and JSON text.
    using Row = std::pair<std::string, std::string>;

    // Why the database is not open, in the terms a grown-up is told.
    enum class Trouble {
        None,
        // The disk has no room for the file to grow or be made.
        DiskFull,
        // Another program holds the file's lock.
        Locked,
        // The file or its folder cannot be written.
        ReadOnly,
        // The file is a database of another program (other tables), or not a plain file.
        NotOurs,
        // The file or one of its side files (-wal, -shm, -journal) is a link or not a plain
        // file, or the file is far too large: it is not opened at all.
        Unsafe,
        // Anything else (a read error).
        Failed,
    };

    // Opens (creating when absent) the database at path. A file held by another process is
    // waited for up to OPEN_WAIT_MS. A file SQLite reports damaged or not a database, and that
    // a full integrity check confirms, is moved aside under a ".corrupt-" name of its own (an
    // earlier copy is never overwritten) and logged, and a fresh one is started, so a damaged
    // file is kept for inspection rather than emptied in place. Any other failure (a full
    // disk, a read error, a lock still held, a read-only folder, a link or another program's
    // database in its place) leaves the file untouched: the database stays closed, trouble()
    // says why, and a later open (Try again, the next run) looks at the file again.
    explicit StoreDatabase(std::filesystem::path path);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // How long opening waits for a file another process holds.
    static inline constexpr int OPEN_WAIT_MS = 250;
    // How long a write waits for another process's lock before it fails; the frame loop calls
    // writes, so this stays short and the store tries again later (kept in memory meanwhile).
    static inline constexpr int WRITE_WAIT_MS = 10;
    // How long the last writes, all of them together, wait for a lock when the application closes.
    static inline constexpr int CLOSING_WAIT_MS = 5000;

    // True when the database is open and can be read and written.
    bool isOpen() const { return db != nullptr; }
    // Why it is not open (None when it is).
    Trouble trouble() const { return why; }
    // Sets how long the next writes wait for another process's lock.
    void setBusyWait(int ms);
    // Where the file lives.
    const std::filesystem::path& path() const { return file; }
    // Every row of a store, in key order, and when asked the entries appended to the keys'
    // arrays since their rows were written (key and entry, in key order, then in the order
    // added). False when it could not be read (logged).
    bool load(const std::string& store, std::vector<Row>& rows, std::vector<Row>* appended = nullptr);
    // The names of the stores that hold a row, in order (checkers read the whole file with
    // it). Empty when it could not be read.
    std::vector<std::string> stores();
    // Writes the rows whole (dropping their appended entries), deletes the keys and appends
    // one entry per append row to its key's array, in one transaction: all of it lands, or
    // none. False (logged, rolled back) on failure.
    bool write(const std::string& store, const std::vector<Row>& upserts, const std::vector<std::string>& deletes,
               const std::vector<Row>& appends = {});

    // One store's part of a write: rows written whole, keys deleted, entries appended.
    struct Changes {
        std::string store;
        std::vector<Row> upserts;
        std::vector<std::string> deletes;
        std::vector<Row> appends;
        bool empty() const { return upserts.empty() && deletes.empty() && appends.empty(); }
    };
    // Writes the changes of several stores and, when given, an intent (the text of what is
    // still to be done outside the database: the files of a save) in one transaction: all of
    // it lands, or none. The intent's number goes to intentId. False (logged, rolled back) on
    // failure.
    bool writeAll(const std::vector<Changes>& changes, const std::string* intent = nullptr,
                  long long* intentId = nullptr);
    // The intents not yet marked done, oldest first. False when they could not be read.
    bool intents(std::vector<std::pair<long long, std::string>>& out);
    // Marks every intent up to that number done (they are deleted). False on failure.
    bool finishIntents(long long upTo);

private:
    // Opens and checks the file; the primary SQLite result code of the first failing step.
    int openFile(int busyMs);
    // True when a full integrity check through a read-only connection finds the file damaged
    // or not a database (a check that cannot run says nothing).
    bool confirmedCorrupt() const;
    void close();
    void moveAside(const std::string& why);
    // Unsafe when the file or a side file is not a plain file, or too large; None otherwise.
    Trouble checkFiles(std::string& detail) const;
    // NotOurs when the file holds tables of another program or ours in another shape.
    Trouble checkSchema();
    // What an open failure means for the grown-up.
    Trouble troubleOf(int rc) const;

    std::filesystem::path file;
    sqlite3* db = nullptr;
    Trouble why = Trouble::None;
    // The system's errno behind the last failed open (0 when none).
    int systemErrno = 0;
};

}  // namespace engine::store
