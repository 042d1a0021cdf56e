#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::core {

// What stands in the way of reading a file, in words a grown-up can act on.
enum class FileTrouble {
    None,
    // Nothing is there.
    Missing,
    // Something that is not a plain file: a folder, a pipe, a device.
    NotAFile,
    // A link, in place of the file or of one of the folders leading to it under app storage.
    Linked,
    // Larger than any file of its kind the game writes.
    TooLarge,
    // The system refuses to let the game read it.
    NoPermission,
    // Reading failed part way (a disk error).
    ReadFailed,
};

// The largest file of each kind the game reads; anything larger is not one of ours.
struct FileLimits {
    // A player's or a grade's progress file (about 50 KB when full).
    static inline constexpr std::size_t PROGRESS = 4u << 20;
    // A grade's topic list or bin list.
    static inline constexpr std::size_t LIST = 2u << 20;
    // A level file, installed or downloaded.
    static inline constexpr std::size_t LEVEL = 2u << 20;
    // The local stores' database.
    static inline constexpr std::size_t DATABASE = 512u << 20;
    // Anything else the engine reads whole (atlas and font descriptions, settings).
    static inline constexpr std::size_t OTHER = 64u << 20;
};

// A whole file's text, or what kept it from being read.
struct FileRead {
    std::optional<std::string> text;
    FileTrouble trouble = FileTrouble::None;
    explicit operator bool() const { return text.has_value(); }
};

// Reads a plain file whole, never more than maxBytes. Opening never waits (a pipe in the
// file's place is refused, not waited on) and what was opened is checked to be a plain file.
// Under app storage no link is followed, neither the file nor any folder leading to it, so a
// file there can only ever be read from inside app storage.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Makes sure the folder exists and, when it lies under app storage, that it and every folder
// between it and app storage are real folders, not links (missing ones are made). False, with
// the reason in why, when one is a link or not a folder, or cannot be made.
bool makeStoredFolder(const std::filesystem::path& folder, std::string* why = nullptr);

// The file's path below app storage, or nothing when it does not lie under it.
std::optional<std::filesystem::path> belowStorage(const std::filesystem::path& path);

// Plain words for a trouble ("is a link", "cannot be read: permission denied").
std::string describe(FileTrouble trouble);

}  // namespace engine::core
