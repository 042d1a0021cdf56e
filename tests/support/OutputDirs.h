#pragma once
#include <cstdlib>
#include <filesystem>

namespace testsupport {

// The folder of what tests leave behind: the build tree, or $ZUMORA_TEST_OUTPUT when it is
// set, so that runs side by side (the shuffled seeds of one executable) never share a file.
inline std::filesystem::path testOutputDir() {
    const char* root = std::getenv("ZUMORA_TEST_OUTPUT");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path(ZUMORA_RUNTIME_DIR).parent_path();
}
// Pictures left for a developer to look at.
inline std::filesystem::path snapshotsDir() { return testOutputDir() / "snapshots"; }
inline std::filesystem::path snapshotsDir(const std::filesystem::path& sub) { return snapshotsDir() / sub; }
// Working folders of tests that run the game or a tool on files of their own.
inline std::filesystem::path scratchDir() { return testOutputDir() / "test-fixtures"; }

}  // namespace testsupport
