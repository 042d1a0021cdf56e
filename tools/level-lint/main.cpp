// level-lint [--seeds N] DIR...
// Builds every level file under each folder with seeds 1 to N (200 unless given) and prints
// one line per finding, then "N levels, M questions, K findings". Exits 1 when anything was
// found, 2 on a usage error, so CI can run it over the packaged content.
#include "engine/core/Trace.h"
#include "diagnostics/LevelLint.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr const char* USAGE =
    "usage: level-lint [--seeds N] DIR...\n"
    "  builds every level file under the folders with N seeds (default 200) and reports\n"
    "  questions that cannot be answered, duplicate or NaN bubbles and overfull layouts\n";
}  // namespace

int main(int argc, char** argv) {
    int seeds = 200;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--seeds" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 100000) {
                std::cerr << "level-lint: --seeds wants a whole number from 1 to 100000\n";
                return 2;
            }
            seeds = static_cast<int>(n);
        } else if (!arg.empty() && arg.front() == '-') {
            std::cerr << "level-lint: unknown option '" << arg << "'\n" << USAGE;
            return 2;
        } else {
            dirs.emplace_back(arg);
        }
    }
    if (dirs.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    // Every problem the build logs is reported as a finding; keep the trace itself quiet.
    engine::core::Trace::setSink([](std::string_view, std::string_view) {});
    zumora::LevelLint lint(seeds);
    zumora::LevelLint::Report report;
    for (const std::string& dir : dirs) lint.checkFolder(dir, report);
    for (const auto& finding : report.findings) std::cout << lint.format(finding) << "\n";
    std::cout << zumora::LevelLint::summary(report) << "\n";
    return report.findings.empty() ? 0 : 1;
}
