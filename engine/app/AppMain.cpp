#include "engine/app/AppMain.h"

#include <iostream>

#include "engine/app/CommandLine.h"
#include "engine/app/DesktopApp.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"

namespace engine::app {

int runApp(const std::vector<std::string>& args, const Runtime::StartUp& startUp) {
    CommandLine c = CommandLine::parse(args);
    if (!c.error.empty()) {
        std::cerr << "zumora: " << c.error << "\n" << CommandLine::usage();
        return 2;
    }
    if (c.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (c.dataDir) core::AppFolders::setData(*c.dataDir);
    core::removeStaleTempFiles(core::AppFolders::data());
    if (!c.headless) return DesktopApp(c.screenWidth, c.screenHeight).run(startUp);

    HeadlessRunner runner(c.screenWidth, c.screenHeight);
    if (startUp) startUp(runner.runtime());
    runner.advance(c.runMs);
    if (c.snapshot && !runner.snapshot(*c.snapshot)) return 1;
    return 0;
}

}  // namespace engine::app
