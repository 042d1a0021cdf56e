/*
 * Finds the installed tree and app storage, each worked out on first use and then kept in a
 * function-local slot. An override fills the same slot, so it wins over the environment. Later
 * changes to the environment go unseen until reset() empties both slots.
 */
#include "engine/core/AppFolders.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"

namespace engine::core {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path>& installSlot() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<fs::path>& dataSlot() {
    static std::optional<fs::path> p;
    return p;
}
[[maybe_unused]] const bool foldersReset =
    RunState::add("engine app folders", RunState::Depth::Engine, [] { AppFolders::reset(); });
fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current directory stands in for the executable's folder.
    return ec ? fs::current_path() : exe.parent_path();
}
fs::path defaultData() {
    // An empty variable counts as unset. This one is taken as it stands, while XDG_DATA_HOME=/x
    // gives /x/zumora.
    if (const char* d = std::getenv("ZUMORA_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "zumora";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/zumora";
    return fs::temp_directory_path() / "zumora";
}
}  // namespace

fs::path AppFolders::install() {
    if (!installSlot()) {
        const char* d = std::getenv("ZUMORA_INSTALL_DIR");
        installSlot() = (d && *d) ? fs::path(d) : executableFolder();
    }
    return *installSlot();
}

fs::path AppFolders::data() {
    if (!dataSlot()) dataSlot() = defaultData();
    std::error_code ec;
    fs::create_directories(*dataSlot(), ec);
    // A failed create is only logged and the path still returned, so the folder need not exist
    // afterwards.
    if (ec) Trace::once("appfolders:data", "files", "cannot create app storage: " + ec.message());
    return *dataSlot();
}

fs::path AppFolders::dataPath() {
    if (!dataSlot()) dataSlot() = defaultData();
    return *dataSlot();
}

void AppFolders::setInstall(fs::path dir) { installSlot() = std::move(dir); }
void AppFolders::setData(fs::path dir) { dataSlot() = std::move(dir); }
void AppFolders::reset() {
    installSlot().reset();
    dataSlot().reset();
}

}  // namespace engine::core
