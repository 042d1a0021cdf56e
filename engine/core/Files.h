#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::core {

// Reads a whole plain file as bytes (see readRegularFile: no pipe or device, no link under app
// storage, at most FileLimits::OTHER); nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces the file with the text atomically: a temp file beside it is written, flushed to
// disk and renamed over the target, so a kill at any moment leaves the old or the new
// content, never a mix. Creates missing parent folders; under app storage a folder on the way
// that is a link is refused, not followed. False (and a trace line) on failure.
// A write alone is a save of its own (FileEvents hears it landed); one file of a larger save
// is written with alone false.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view content, bool alone = true);

// Removes the temporary files that atomic writes under the folder (and its sub-folders) left
// behind when the process writing them was killed: plain files of this user named as
// writeFileAtomic names the temp files of the game's own files (".xml", ".txt", ".json"), at
// most two folders deep, whose writing process is no longer running. Start-up calls it on app
// storage.
// Returns how many were removed; looks at no more than a bounded number of entries.
std::size_t removeStaleTempFiles(const std::filesystem::path& folder);

// Joins a relative path built from outside text under base, or nothing when the result
// would leave base (absolute paths, "..", empty parts). The result is lexically normal.
std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& base,
                                                  std::string_view relative);

}  // namespace engine::core
