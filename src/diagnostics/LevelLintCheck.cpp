/*
 * Builds a fresh checker and a fresh report for each call, so no findings carry over from one file
 * to another.
 */
#include "diagnostics/LevelLintCheck.h"

#include "diagnostics/LevelLint.h"

namespace zumora {

std::string LevelLintCheck::firstFault(const std::filesystem::path& file, int builds) const {
    LevelLint::Report report;
    LevelLint(builds, false).checkFile(file, report);
    return report.findings.empty() ? "" : report.findings.front().what;
}

}  // namespace zumora
