#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

// What a shell command printed (what it sends to its standard error only where the command
// itself sends it there) and its exit status, -1 when it could not start or did not exit.
struct ShellRun {
    int status = -1;
    std::string output;
};

inline ShellRun runShell(const std::string& command) {
    ShellRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace testsupport
