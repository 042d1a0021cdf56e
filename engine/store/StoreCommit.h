#pragma once
#include <filesystem>
#include <optional>

#include "engine/core/StoredFiles.h"
#include <string>

namespace engine::store {

// One save that must land whole: everything a level end, a player's creation, change or reset
// stores, across the local stores and the files under app storage. While a commit is open the
// stores keep their writes in memory and the files it saves are held; committing then writes
// every store's changes together with one intent record (the held files' whole new text) in
// one database transaction, replaces the files atomically, and marks the intent done. A run
// stopped before the transaction leaves everything as it was; stopped after it, the files are
// replaced from the intent when the database is next opened. So a kill or a full disk at any
// point leaves what was there before or all of what was meant after, never a mix.
//
// Commits nest: an inner one joins the outer one, which alone writes. A commit that could not
// write (a full disk, a store that is not open) keeps all of it, in memory, and the next write
// of any store takes all of it again, as one.
class StoreCommit {
public:
    // Opens a commit, or joins the one open. what names the save in the trace.
    explicit StoreCommit(std::string what);
    // Commits, when not done yet.
    ~StoreCommit();
    StoreCommit(const StoreCommit&) = delete;
    StoreCommit& operator=(const StoreCommit&) = delete;

    // Ends this commit; the outermost writes everything now. True when all of it landed (the
    // database's transaction and every file); false keeps what did not for a later write.
    bool commit();

    // True while a commit is open.
    static bool isOpen();
    // Saves the file with the open commit, or, with none open, as a commit of its own. A file
    // outside app storage is written at once, on its own.
    static bool saveFile(const std::filesystem::path& file, std::string content);
    // Reads a file as the open commit leaves it: the text it holds for the file, else what the
    // disk holds (a plain file, at most maxBytes; reads within a save see the save's own files).
    static core::FileRead readFile(const std::filesystem::path& file, std::size_t maxBytes);
    // True when the file exists on disk or the open commit holds it.
    static bool exists(const std::filesystem::path& file);
    // Finishes the saves an earlier run left half done (replaces their files from their
    // intents). Opening the database does it; start-up calls it before any file is read.
    // False when some could not be finished yet (they stay for the next try).
    static bool finishInterrupted();

private:
    bool outermost = false;
    bool done = false;
    // The commit's depth generation: a reset of the stores ends every open commit.
    unsigned generation = 0;
};

}  // namespace engine::store
