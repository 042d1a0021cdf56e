/*
 * Reports screen size and system name, and opens links through a child process. A shared state
 * holds an optional screen size and link opener, which take precedence over the desktop's own
 * until the engine reset clears them. openLink() checks a link before either opener receives it,
 * and its trace lines leave out the link itself.
 */
#include "engine/device/DeviceInfo.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/RunState.h"
#include "engine/core/Trace.h"

extern char** environ;

namespace engine::device {
namespace {
struct State {
    int width = 0, height = 0;
    DeviceInfo::LinkOpener opener;
};
State& state() {
    static State s;
    return s;
}
[[maybe_unused]] const bool deviceReset =
    core::RunState::add("engine device info", core::RunState::Depth::Engine, [] { state() = State(); });

// Without a running SDL video subsystem, or when the query fails, w and h keep the caller's
// values, which is how the 1024 x 768 defaults survive.
bool desktopMode(int& w, int& h) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return w > 0 && h > 0;
}

// Starts the desktop's link handler with the link as its only argument: no shell sees it.
bool spawnHandler(const std::string& url) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the link over and returns; reaping it keeps no zombie behind.
    int status = 0;
    // Blocks the caller until the handler exits.
    waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so the first test rules out death by
    // a signal.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

int DeviceInfo::screenWidth() {
    int w = 1024, h = 768;
    // Zero or less counts as not set, and width and height are judged separately.
    if (state().width > 0) return state().width;
    desktopMode(w, h);
    return w;
}

int DeviceInfo::screenHeight() {
    int w = 1024, h = 768;
    if (state().height > 0) return state().height;
    desktopMode(w, h);
    return h;
}

void DeviceInfo::setScreenSize(int width, int height) {
    state().width = width;
    state().height = height;
}

std::string DeviceInfo::osDescription() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string DeviceInfo::manufacturer() { return "PC"; }

bool DeviceInfo::isOpenableLink(const std::string& url) {
    std::string head;
    for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0 || head.rfind("mailto:", 0) == 0;
    // Bytes are compared unsigned, so UTF-8 bytes above 0x7f pass while blanks, control characters
    // and DEL do not.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return scheme && clean && url.size() <= 4096;
}

bool DeviceInfo::openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
        core::Trace::log("device", "link refused: only http, https and mailto links are opened");
        return false;
    }
    bool ok = state().opener ? state().opener(url) : spawnHandler(url);
    if (!ok) core::Trace::log("device", "the system's link handler did not open the link");
    return ok;
}

void DeviceInfo::setLinkOpener(LinkOpener opener) { state().opener = std::move(opener); }

}  // namespace engine::device
