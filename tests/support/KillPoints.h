#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Kill tests of a save: the save runs in forked children of the test process, each stopped (or
// given a full disk) at one numbered file event under app storage, and what a restart then
// finds there, read with the game's own readers, must be what was there before the save or
// all of what the save meant, never a mix.
namespace zumora::testing {

// What happens at the chosen file event.
enum class FileFault {
    // The process dies just before the event (nothing after it runs).
    Kill,
    // The event fails as on a full disk; the space is back for the next one.
    FullOnce,
    // The event and every later one fail as on a full disk, to the end of the run.
    FullFromThen,
};
const char* faultName(FileFault fault);

// Numbers the file events under a folder (database and files) in this process while it
// lives, and applies the fault at event faultAt (counted from 1; 0: none).
class FileEventTap {
public:
    static constexpr int KILLED = 86;  // the exit status of a process the tap killed

    explicit FileEventTap(std::filesystem::path folder, int faultAt = 0, FileFault fault = FileFault::Kill);
    // Copies the folder into saves/1, saves/2... each time a save has landed.
    void keepSaves(std::filesystem::path saves);
    int savesKept() const { return kept; }
    ~FileEventTap();
    FileEventTap(const FileEventTap&) = delete;
    FileEventTap& operator=(const FileEventTap&) = delete;

    // Events seen so far, and one line per event ("write localstores.sqlite-wal").
    int count() const { return events; }
    const std::vector<std::string>& log() const { return lines; }

private:
    std::filesystem::path folder;
    int faultAt;
    FileFault fault;
    int events = 0;
    std::vector<std::string> lines;
    std::filesystem::path saves;
    int kept = 0;
};

// Runs body in a forked child of this process and returns its exit status (128 + the signal
// when one ended it). The child ends with _exit once body returns: nothing else of it runs.
int runForked(const std::function<void()>& body);
// Same, with what body writes to out handed back as text.
int runForked(const std::function<void(int out)>& body, std::string& output);

// What every store holds (store -> key -> value) and every file under app storage (relative
// path -> text; progress files in their parsed text form), read as a restarted game reads
// them: the stores reopened, an unfinished save finished first. Temp files of interrupted
// writes, the database's own files and the last good copies beside progress files (read only
// when a progress file is damaged) are left out.
nlohmann::json storageAsRead(const std::filesystem::path& folder);
// The restart of the stores as start-up does it: everything closed, the database opened, an
// unfinished save finished.
void restartStores();

// The count of one kill test, for its report.
struct KillReport {
    int events = 0;      // file events of the save run to its end
    int points = 0;      // faulted runs checked
    int before = 0;      // runs that left what was there before
    int after = 0;       // runs that left all of the save
    int between = 0;     // runs that left what the run held between two of its saves
    int saves = 0;       // saves the run landed (each one a state a point may leave)
    int halfStates = 0;  // runs that left anything else
    std::vector<std::string> faults;  // one line per half state: the event and what differed
    std::vector<nlohmann::json> saved;  // what the folder held after each save, in order
    std::string summary() const;
    std::string faultLines() const;  // the faults, one a line
};

// One save under kill test.
struct Save {
    // App storage, as set for the run.
    std::filesystem::path folder;
    // The save, as the game makes it (runs in the children only).
    std::function<void()> run;
    // What the restarted game finds; storageAsRead by default.
    std::function<nlohmann::json()> read;
};

// Runs the save to its end once (its "after", the number of its events, and the state after
// each save it landed: a run that makes several saves, one after the other, may be stopped
// between two of them), then once per event with the fault there, each from the folder as it
// was before, and checks each restart.
// The test process's stores are written and closed first, and left closed; the folder is
// left as it was before.
KillReport checkEveryEvent(const Save& save, FileFault fault);

}  // namespace zumora::testing
