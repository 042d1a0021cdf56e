#pragma once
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
    // Why the arguments were refused; empty when they were fine.
    std::string error;

    // Reads the arguments (without the program name).
    static CommandLine parse(const std::vector<std::string>& args);
    // The text --help prints.
    static std::string usage();
};

}  // namespace engine::app
