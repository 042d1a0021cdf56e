/*
 * Checks that a save cut short at any of its file events leaves storage in a state some complete
 * save also leaves. The save is run once in a child process to count its events and keep a copy of
 * the folder after each completed save. It is then run again from the same starting folder once
 * per event, with the fault placed there. After each run the parent reads the folder back as a
 * restarted game would, and compares the result with the states before, after and between saves.
 */
#include "support/KillPoints.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <set>

#include "engine/core/FileEvents.h"
#include "engine/core/Files.h"
#include "engine/store/LocalStore.h"
#include "engine/store/StoreCommit.h"
#include "engine/store/StoreDatabase.h"
#include "model/ProgressDocument.h"

namespace zumora::testing {
namespace fs = std::filesystem;
using json = nlohmann::json;
using engine::core::FileEvents;

namespace {
constexpr const char* DATABASE = "localstores.sqlite";

// Compares the paths as text and wants a separator after the folder's name: "/a/store/x" is under
// "/a/store", while "/a/store2/x" and the folder itself are not.
bool under(const fs::path& file, const fs::path& folder) {
    const std::string f = file.lexically_normal().string(), d = folder.lexically_normal().string();
    return f.size() > d.size() && f.compare(0, d.size(), d) == 0 && (f[d.size()] == '/' || d.back() == '/');
}

// Replaces the target completely, so files that a run added do not survive a restore.
void copyFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
}

// The keys whose values differ from both before and after, one level down (store/key, file).
std::string halfOf(const json& seen, const json& before, const json& after) {
    std::string out;
    for (const char* part : {"stores", "files"}) {
        std::set<std::string> names;
        // Names are gathered from all three states, so one that is missing from some of them is
        // still compared; a missing value counts as null.
        for (const json* side : {&seen, &before, &after})
            if (side->contains(part))
                for (auto it = (*side)[part].begin(); it != (*side)[part].end(); ++it) names.insert(it.key());
        auto at = [&](const json& side, const std::string& name) {
            return side.contains(part) && side[part].contains(name) ? side[part][name] : json();
        };
        for (const std::string& name : names) {
            const json s = at(seen, name), b = at(before, name), a = at(after, name);
            // A name equal in all three states tells nothing and is left out. The others show the
            // mix, for instance one store still as before and a file already as after.
            if (s == b || s == a) {
                if (s == b && s != a) out += " " + name + "=before";
                else if (s == a && s != b) out += " " + name + "=after";
                continue;
            }
            if (s.is_object() && b.is_object() && a.is_object()) {
                for (auto it = s.begin(); it != s.end(); ++it) {
                    const json bv = b.contains(it.key()) ? b[it.key()] : json(), av = a.contains(it.key()) ? a[it.key()] : json();
                    if (it.value() != bv && it.value() != av) out += " " + name + "/" + it.key() + "=neither";
                }
            } else {
                out += " " + name + "=neither";
            }
        }
    }
    return out;
}
}  // namespace

const char* faultName(FileFault fault) {
    switch (fault) {
        case FileFault::Kill: return "kill";
        case FileFault::FullOnce: return "full disk once";
        case FileFault::FullFromThen: return "full disk from then on";
    }
    return "?";
}

// The tap numbers the file events under its folder from 1; a faultAt of 0 only counts and logs
// them. The listener answers 0 to let an event go ahead, or an error number to make it fail.
// Completed saves are reported too, but take no number.
FileEventTap::FileEventTap(fs::path folder, int faultAt, FileFault fault)
    : folder(std::move(folder)), faultAt(faultAt), fault(fault) {
    FileEvents::listen([this](FileEvents::Kind kind, const fs::path& file) {
        if (!under(file, this->folder)) return 0;
        if (kind == FileEvents::Kind::Saved) {
            // Copies are named 1, 2, 3 and so on, the names by which checkEveryEvent fetches them.
            if (!saves.empty()) copyFolder(this->folder, saves / std::to_string(++kept));
            return 0;
        }
        ++events;
        lines.push_back(std::string(FileEvents::name(kind)) + " " + file.lexically_relative(this->folder).string());
        if (this->faultAt == 0 || events < this->faultAt) return 0;
        // _exit runs no destructors or exit handlers and flushes no buffers, much like a killed
        // process. It ends the whole process, so this fault belongs inside runForked.
        if (this->fault == FileFault::Kill) ::_exit(KILLED);
        // With faultAt 3, FullOnce fails event 3 and lets event 4 pass, while FullFromThen fails
        // 3, 4 and all later ones.
        if (this->fault == FileFault::FullOnce && events != this->faultAt) return 0;
        return ENOSPC;
    });
}

// The listener holds this object's address, so it must be taken out before the object goes.
FileEventTap::~FileEventTap() { FileEvents::listen(nullptr); }

void FileEventTap::keepSaves(fs::path folderOfSaves) { saves = std::move(folderOfSaves); }

// Runs body in a child process and collects what it writes to the descriptor it is given. Returns
// the child's exit code, 128 plus the signal number if a signal ended it (137 for signal 9), or -1
// if the pipe, the fork or the wait failed.
int runForked(const std::function<void(int out)>& body, std::string& output) {
    output.clear();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(pipeEnds[0]);
        body(pipeEnds[1]);
        ::close(pipeEnds[1]);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    ssize_t n;
    // The pipe is drained before waiting for the child: a child with more output than the pipe
    // holds would otherwise block on its write while the parent waits for it to end. The loop
    // finishes once no process holds the write end open.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int runForked(const std::function<void()>& body) {
    std::string ignored;
    return runForked([&body](int) { body(); }, ignored);
}

// Open stores are dropped first, so that what is read next comes from the disk and not from
// memory.
void restartStores() {
    engine::store::LocalStore::closeAll();
    engine::store::StoreCommit::finishInterrupted();
}

// Gives {"stores": {name: {key: value}}, "files": {relative path: text}}, so two states compare
// with a plain ==. Reading starts with a restart and may itself change the folder.
json storageAsRead(const fs::path& folder) {
    restartStores();
    json out{{"stores", json::object()}, {"files", json::object()}};
    std::vector<std::string> names;
    {
        // Lives in a block of its own so that it is gone before LocalStore opens the stores.
        engine::store::StoreDatabase database(folder / DATABASE);
        names = database.stores();
    }
    for (const std::string& name : names) {
        auto store = engine::store::LocalStore::open(name);
        json& values = out["stores"][name];
        values = json::object();
        for (const std::string& key : store->keys()) values[key] = store->getObjectClone(key).value_or(json());
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The prefix test below also drops SQLite's companion files, such as
        // localstores.sqlite-wal, since the stores were read through the database above.
        const std::string file = it->path().filename().string();
        // The last good copy beside a progress file is the version before its last save, a
        // spare the game reads only when the file itself is damaged: not part of what it finds.
        if (!it->is_regular_file() || file.rfind(DATABASE, 0) == 0 || file.find(".tmp-") != std::string::npos ||
            file.find(ProgressDocument::LAST_GOOD_MARK) != std::string::npos)
            continue;
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        if (it->path().extension() == ".xml") {
            ProgressDocument doc;
            // A damaged file becomes a marker text instead of ending the check, so it shows up as
            // a difference between states.
            out["files"][relative] = doc.load(it->path(), ProgressDocument::Kind::PlayerCopy, 1, "") ? doc.text() : "(unreadable)";
        } else {
            out["files"][relative] = engine::core::readFile(it->path()).value_or("(unreadable)");
        }
    }
    engine::store::LocalStore::closeAll();
    return out;
}

std::string KillReport::summary() const {
    return std::to_string(events) + " file events, " + std::to_string(saves) + " saves, " + std::to_string(points) +
           " points: " + std::to_string(before) + " before, " + std::to_string(after) + " after, " +
           std::to_string(between) + " between two saves, " + std::to_string(halfStates) + " half states";
}

std::string KillReport::faultLines() const {
    std::string out;
    for (const auto& f : faults) out += f + "\n";
    return out;
}

// The save must raise the same events on each run from the same folder, since the count from the
// first run sets the points for all later ones. Two sibling folders, ending in ".before" and
// ".saves", are used for copies and removed again.
KillReport checkEveryEvent(const Save& save, FileFault fault) {
    KillReport report;
    auto read = save.read ? save.read : [&save] { return storageAsRead(save.folder); };
    // An SQLite connection must not be carried across a fork, so the stores are closed before any
    // child starts.
    engine::store::LocalStore::closeAll();
    const fs::path kept = save.folder.string() + ".before";
    copyFolder(save.folder, kept);
    const json before = read();
    // Undoes whatever the reading changed, so the counting run starts from the same files as every
    // later run.
    copyFolder(kept, save.folder);

    // The whole save, and the closing write of a game that exits after it, keeping what the
    // folder held after each save that landed.
    const fs::path saves = save.folder.string() + ".saves";
    std::error_code ec;
    fs::remove_all(saves, ec);
    std::string counted;
    // The child keeps the save's changes out of this process's memory; only the files on disk and
    // the counts sent through the pipe come back.
    runForked(
        [&](int out) {
            FileEventTap tap(save.folder);
            tap.keepSaves(saves);
            save.run();
            engine::store::LocalStore::closeAll();
            // ZUMORA_KILL_LOG=1 lists the save's events, to see where its points fall.
            if (std::getenv("ZUMORA_KILL_LOG"))
                for (const std::string& line : tap.log()) std::fprintf(stderr, "file event: %s\n", line.c_str());
            const std::string n = std::to_string(tap.count()) + " " + std::to_string(tap.savesKept());
            (void)!::write(out, n.data(), n.size());
        },
        counted);
    // A child that sent "12 2" gives 12 events, thus 12 points to try, and 2 saves.
    if (!counted.empty()) std::sscanf(counted.c_str(), "%d %d", &report.events, &report.saves);
    const json after = read();
    std::vector<json>& betweens = report.saved;
    for (int i = 1; i <= report.saves; ++i) {
        copyFolder(saves / std::to_string(i), save.folder);
        betweens.push_back(read());
    }
    fs::remove_all(saves, ec);

    // Starts at 1 because 0 would mean no fault. The child's exit code is ignored, as only what it
    // left on disk is judged.
    for (int at = 1; at <= report.events; ++at) {
        copyFolder(kept, save.folder);
        runForked([&save, at, fault] {
            FileEventTap tap(save.folder, at, fault);
            save.run();
            engine::store::LocalStore::closeAll();
        });
        const json seen = read();
        ++report.points;
        // The order decides ties: if the save changes nothing, before equals after and the point
        // counts as before. Each point lands in exactly one of the four counts, so they add up to
        // points.
        if (seen == before) ++report.before;
        else if (seen == after) ++report.after;
        else if (std::find(betweens.begin(), betweens.end(), seen) != betweens.end()) ++report.between;
        else {
            ++report.halfStates;
            report.faults.push_back(std::string(faultName(fault)) + " at event " + std::to_string(at) + ":" +
                                    halfOf(seen, before, after));
        }
    }
    // The folder is left as it was before, for the next check.
    copyFolder(kept, save.folder);
    fs::remove_all(kept, ec);
    return report;
}

}  // namespace zumora::testing
