/*
 * Reads whole files and makes folders, following no link below the app storage root. belowStorage
 * picks the rule from the path's text: a path under the root is taken one name at a time, while
 * any other path goes to the system whole and may pass through links. readRegularFile steps an
 * open folder descriptor down to the file, then checks and reads what it opened. System errors
 * become a FileTrouble, which describe puts into words; makeStoredFolder writes its reason as text
 * instead.
 */
#include "engine/core/StoredFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/AppFolders.h"

namespace engine::core {
namespace fs = std::filesystem;

namespace {
// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // since.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // The argument is evaluated before the old descriptor closes, so the next folder can be opened
    // relative to the one it replaces.
    void reset(int next) {
        if (fd >= 0) ::close(fd);
        fd = next;
    }
};

FileTrouble troubleOf(int error) {
    switch (error) {
    case ENOENT: return FileTrouble::Missing;
    case ELOOP: return FileTrouble::Linked;
    case ENOTDIR:
    case EISDIR: return FileTrouble::NotAFile;
    case EACCES:
    case EPERM: return FileTrouble::NoPermission;
    case EFBIG:
    case EOVERFLOW: return FileTrouble::TooLarge;
    default: return FileTrouble::ReadFailed;
    }
}

// Why openat refused name in the folder: a link is said as a link whatever errno said.
FileTrouble troubleAt(int dir, const std::string& name, int error) {
    // Opening a link with O_DIRECTORY and O_NOFOLLOW can fail with ENOTDIR, which troubleOf alone
    // would call NotAFile. The caller's errno arrives by value, so this call cannot disturb it.
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return FileTrouble::Linked;
    return troubleOf(error);
}

std::vector<std::string> parts(const fs::path& relative) {
    std::vector<std::string> out;
    for (const auto& part : relative) out.push_back(part.string());
    return out;
}
}  // namespace

// Works on text only, so the path need not exist. With root /data/app, /data/app/a/../p.json gives
// p.json, while /data/other gives ../other and is refused. The root itself gives "." and does not
// count as below.
std::optional<fs::path> belowStorage(const fs::path& path) {
    const fs::path root = AppFolders::dataPath().lexically_normal();
    if (root.empty()) return std::nullopt;
    fs::path relative = path.lexically_normal().lexically_relative(root);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return relative;
}

FileRead readRegularFile(const fs::path& path, std::size_t maxBytes) {
    FileRead out;
    Fd file(-1);
    // O_NONBLOCK makes opening a pipe return at once, even with no writer, so the type check
    // further down can refuse it.
    const int fileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (auto below = belowStorage(path)) {
        // Folder by folder from app storage down, following no link on the way.
        Fd dir(::open(AppFolders::dataPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.fd < 0) {
            out.trouble = troubleOf(errno);
            return out;
        }
        std::vector<std::string> names = parts(*below);
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            // O_NOFOLLOW guards only the last part of a path, hence one name per call.
            int next = ::openat(dir.fd, names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0) {
                out.trouble = troubleAt(dir.fd, names[i], errno);
                return out;
            }
            dir.reset(next);
        }
        file.reset(::openat(dir.fd, names.back().c_str(), fileFlags | O_NOFOLLOW));
        if (file.fd < 0) {
            out.trouble = troubleAt(dir.fd, names.back(), errno);
            return out;
        }
    } else {
        file.reset(::open(path.c_str(), fileFlags));
        if (file.fd < 0) {
            out.trouble = troubleOf(errno);
            return out;
        }
    }
    // What was opened is what is read: a pipe or device put in the file's place is refused here.
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        out.trouble = FileTrouble::ReadFailed;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.trouble = FileTrouble::NotAFile;
        return out;
    }
    // Checked before the reserve, so an oversized file costs no memory; exactly maxBytes is
    // allowed.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.trouble = FileTrouble::TooLarge;
        return out;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.trouble = troubleOf(errno) == FileTrouble::NoPermission ? FileTrouble::NoPermission
                                                                         : FileTrouble::ReadFailed;
            return out;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.trouble = FileTrouble::TooLarge;
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // Set only after end of file, so a failed read never hands out partial text. An empty file
    // gives an empty text, which still counts as read.
    out.text = std::move(text);
    return out;
}

bool makeStoredFolder(const fs::path& folder, std::string* why) {
    auto below = belowStorage(folder);
    if (!below) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec && !fs::is_directory(folder)) {
            if (why) *why = folder.string() + " cannot be made: " + ec.message();
            return false;
        }
        return true;
    }
    fs::path at = AppFolders::dataPath();
    // App storage itself may be any folder the grown-up named, a link included; below it the
    // game makes its own folders and follows no link.
    std::error_code made;
    // The error is not looked at here: if the root is absent, the first mkdir below it fails and
    // reports.
    fs::create_directories(at, made);
    for (const std::string& name : parts(*below)) {
        at /= name;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            // EEXIST means the folder appeared after the first lstat. The second lstat fills st
            // again, so the link and folder checks below judge what is there now.
            if (errno != ENOENT || (::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) ||
                ::lstat(at.c_str(), &st) != 0) {
                if (why) *why = at.string() + " cannot be made: " + std::strerror(errno);
                return false;
            }
        }
        if (S_ISLNK(st.st_mode)) {
            if (why) *why = at.string() + " is a link; it is not followed";
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            if (why) *why = at.string() + " is not a folder";
            return false;
        }
    }
    return true;
}

std::string describe(FileTrouble trouble) {
    switch (trouble) {
    case FileTrouble::None: return "can be read";
    case FileTrouble::Missing: return "is missing";
    case FileTrouble::NotAFile: return "is not a plain file";
    case FileTrouble::Linked: return "is a link, which the game does not follow";
    case FileTrouble::TooLarge: return "is far larger than any file the game writes";
    case FileTrouble::NoPermission: return "cannot be read: permission denied";
    case FileTrouble::ReadFailed: return "cannot be read: the disk reported an error";
    }
    return "cannot be read";
}

}  // namespace engine::core
