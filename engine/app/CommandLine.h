#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::app {

// The options of bin/zumora.
struct CommandLine {
    int screenWidth = 1024;
    int screenHeight = 768;
    bool help = false;
    bool headless = false;
    double runMs = 0;
    std::optional<std::filesystem::path> snapshot;
    std::optional<std::filesystem::path> dataDir;
    // A scripted play for the headless run (see Script).
    std::optional<std::filesystem::path> script;
    // One line on standard output per screen switch, level start, question and level end.
    bool traceScreens = false;
    // Fixes the random source, so a script meets the same questions every time.
    std::optional<std::uint64_t> seed;
    // Why the arguments were refused; empty when they were fine.
    std::string error;

    // Reads the arguments (without the program name).
    static CommandLine parse(const std::vector<std::string>& args);
    // The text --help prints.
    static std::string usage();
};

}  // namespace engine::app
