// bin/zumora-host: runs the game as the guest of a small host, the way a host application
// would, and prints every event the guest sends back, one a line:
//   zumora-host --mode MICRO|PARENT|CONTENT [--level FILE | --levels FILE...]
//               [--screen WxH] [--headless --run-ms N --snapshot FILE.png] [--data-dir DIR]
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppMain.h"
#include "GuestHost.h"
#include "diagnostics/ScreenTrace.h"
#include "frame/PlayTrace.h"
#include "root/Registrations.h"
#include "model/platform/PlatformMode.h"

namespace {

const char* USAGE =
    "usage: zumora-host --mode MICRO|PARENT|CONTENT [--level FILE] [--levels FILE...]\n"
    "                   [--screen WxH] [--headless --run-ms N --snapshot FILE.png] [--data-dir DIR]\n";

// Returns false only when the file cannot be opened, and then leaves text untouched. An empty file
// still counts as read and gives an empty string. Binary mode keeps line endings as they are on
// disk.
bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zumora::GuestHost::Options options;
    std::string levelFile;
    std::vector<std::string> rest;
    // Values are consumed by advancing i inside the branches. With "--levels a.xml b.xml
    // --headless" the inner loop takes two paths and stops at the word starting with "--", which
    // the next pass handles. A trailing "--mode" or "--level" without a value falls through to the
    // unknown option error.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--mode" && i + 1 < argc) {
            options.mode = argv[++i];
        } else if (arg == "--level" && i + 1 < argc) {
            levelFile = argv[++i];
        } else if (arg == "--levels") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) options.levelPaths.push_back(argv[++i]);
        } else if (arg == "--screen" || arg == "--run-ms" || arg == "--snapshot" || arg == "--data-dir") {
            // Kept in order for runApp, with no check of the value here; a missing value means the
            // option is forwarded alone.
            rest.push_back(arg);
            if (i + 1 < argc) rest.push_back(argv[++i]);
        } else if (arg == "--headless") {
            rest.push_back(arg);
        } else {
            std::cerr << "zumora-host: unknown option '" << arg << "'\n" << USAGE;
            return 2;
        }
    }
    if (!zumora::PlatformMode::isHosted(options.mode)) {
        std::cerr << "zumora-host: --mode must be MICRO, PARENT or CONTENT\n" << USAGE;
        return 2;
    }
    // MICRO is satisfied only by --levels, the other modes only by --level, so "--mode MICRO
    // --level a.xml" ends here with exit code 2.
    if (options.mode == zumora::PlatformMode::MICRO ? options.levelPaths.empty() : levelFile.empty()) {
        std::cerr << "zumora-host: " << (options.mode == zumora::PlatformMode::MICRO ? "--levels" : "--level")
                  << " is needed in mode " << options.mode << "\n" << USAGE;
        return 2;
    }
    if (!levelFile.empty() && !readText(levelFile, options.levelXml)) {
        std::cerr << "zumora-host: cannot read " << levelFile << "\n";
        return 2;
    }
    // Declared outside the callback so that the host outlives it; a local there would be destroyed
    // as soon as start returned.
    std::unique_ptr<zumora::GuestHost> host;
    return engine::app::runApp(rest, [&](engine::app::Runtime& runtime) {
        zumora::Registrations::install();
        if (runtime.traceScreens())
            zumora::PlayTrace::give(zumora::ScreenTrace::toStandardOutput());
        host = std::make_unique<zumora::GuestHost>(runtime);
        // Set before start so that events sent during start are printed too. std::endl flushes
        // each line, so a program reading a pipe need not wait for a full buffer.
        host->onEvent = [](const std::string& line) { std::cout << line << std::endl; };
        host->start(options);
    });
}
