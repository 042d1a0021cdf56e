#include "engine/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/StoredFiles.h"
#include "engine/core/FileEvents.h"
#include "engine/core/Trace.h"

namespace engine::core {
namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    return readRegularFile(path, FileLimits::OTHER).text;
}

namespace {
// What an atomic write adds to the target's name, before its process id.
constexpr std::string_view TEMP_MARK = ".tmp-";
// Entries a clean-up looks at, so a huge or looping folder tree cannot hold up start-up.
constexpr std::size_t MAX_CLEANUP_ENTRIES = 100000;

// The process id of a temp file of ours, or 0 when the name is not one.
pid_t tempWriter(const std::string& name) {
    // The last mark counts: "a.tmp-1.tmp-42" gives 42. A mark at the very start has no target name
    // before it and is not ours.
    std::size_t mark = name.rfind(TEMP_MARK);
    if (mark == std::string::npos || mark == 0) return 0;
    std::string_view digits = std::string_view(name).substr(mark + TEMP_MARK.size());
    // Nine digits reach at most 999999999, which fits a 32-bit pid_t, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 9) return 0;
    pid_t pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Only what an atomic write of the game leaves is ever removed: a plain file of the user's, with
// the kind of name the game gives its own files (progress and level files, the lists), at most
// a grade folder inside a player folder deep.
constexpr std::size_t MAX_TEMP_DEPTH = 3;
bool ownTempName(const std::string& name) {
    std::string target = name.substr(0, name.rfind(TEMP_MARK));
    for (std::string_view end : {".xml", ".txt", ".json"})
        if (target.size() > end.size() && target.compare(target.size() - end.size(), end.size(), end) == 0) return true;
    return false;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists but may not be
// signalled. An id since reused by another process also counts as running, so the file is kept.
bool running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // One write may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool writeFileAtomic(const fs::path& path, std::string_view content, bool alone) {
    using Kind = FileEvents::Kind;
    // A step a listener fails stands for the system call failing with that errno.
    auto step = [](Kind kind, const fs::path& file) {
        int failure = FileEvents::announce(kind, file);
        if (failure != 0) errno = failure;
        return failure == 0;
    };
    std::string why;
    if (path.has_parent_path() && !makeStoredFolder(path.parent_path(), &why)) {
        Trace::log("files", "cannot write " + path.string() + ": " + why);
        return false;
    }
    fs::path temp = path;
    temp += std::string(TEMP_MARK) + std::to_string(::getpid());
    // A file already under the temp name (left by an earlier process of the same id, or put
    // there) is taken away, never written through: the temp is always a new plain file.
    ::unlink(temp.c_str());
    int fd = step(Kind::Create, temp) ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
                                      : -1;
    if (fd < 0) {
        Trace::log("files", "cannot create " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = step(Kind::Write, temp) && writeAll(fd, content) && step(Kind::Sync, temp) && ::fsync(fd) == 0;
    const int failure = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) errno = failure;
    if (ok && !(step(Kind::Rename, path) && ::rename(temp.c_str(), path.c_str()) == 0)) ok = false;
    if (!ok) {
        Trace::log("files", "cannot write " + path.string() + ": " + std::strerror(errno));
        if (FileEvents::announce(Kind::Remove, temp) == 0) ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk, or a crash could bring back the old name.
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        if (step(Kind::Sync, dir)) ::fsync(dfd);
        ::close(dfd);
    }
    if (alone) FileEvents::announce(Kind::Saved, path);
    return true;
}

std::size_t removeStaleTempFiles(const fs::path& folder) {
    std::error_code ec;
    std::size_t removed = 0, seen = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end && seen < MAX_CLEANUP_ENTRIES; it.increment(ec), ++seen) {
        if (it.depth() + 1 >= static_cast<int>(MAX_TEMP_DEPTH)) it.disable_recursion_pending();
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        pid_t writer = tempWriter(name);
        if (writer <= 0 || !ownTempName(name) || running(writer)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    if (removed > 0)
        Trace::log("files", "removed " + std::to_string(removed) + " temporary files left by interrupted saves");
    return removed;
}

std::optional<fs::path> resolveUnder(const fs::path& base, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos ||
        relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // under base.
    for (const auto& part : rel) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    return (base / rel).lexically_normal();
}

}  // namespace engine::core
