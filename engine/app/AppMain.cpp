#include "engine/app/AppMain.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

#include <SDL.h>

#include "engine/app/CommandLine.h"
#include "engine/app/DesktopApp.h"
#include "engine/app/EngineShell.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/core/RandomSource.h"
#include "engine/core/AppFolders.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/store/StoreCommit.h"

namespace engine::app {

namespace {

// Why the game could not keep its storage in the folder (made when missing), or "" when it can.
std::string usableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot be made: " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return "is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "cannot be written";
    return {};
}

}  // namespace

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
    std::optional<Script> script;
    if (c.script) {
        std::string why;
        script = Script::load(*c.script, why);
        if (!script) {
            std::cerr << "zumora: " << why << "\n";
            return 2;
        }
    }
    // A start-up begins from the run's first state, the same one every test starts from.
    core::RunState::reset();
    // A level of a game module still current when the app's loop ends (the window closed in the
    // middle of a run) is let go then, while everything it leans on still exists, rather than
    // among the program's statics.
    struct EndOfRun {
        ~EndOfRun() { EngineShell::instance()->reset(); }
    } endOfRun;
    if (c.dataDir) {
        // An unusable folder is refused before anything is written anywhere.
        std::string why = usableFolder(*c.dataDir);
        if (!why.empty()) {
            std::cerr << "zumora: the data folder " << c.dataDir->string() << " " << why << "\n";
            return 2;
        }
        core::AppFolders::setData(*c.dataDir);
    } else {
        // The folder named by ZUMORA_DATA_DIR or XDG_DATA_HOME is held to the same rules.
        const std::filesystem::path folder = core::AppFolders::dataPath();
        std::string why = usableFolder(folder);
        if (!why.empty()) {
            std::cerr << "zumora: the data folder " << folder.string() << " " << why << "\n";
            return 2;
        }
    }
    {
        // One game per data folder: a second copy would write the same children's records.
        std::string why;
        bool busy = false;
        if (!core::DataFolderLock::acquire(core::AppFolders::dataPath(), why, &busy)) {
            const std::string text =
                why + (busy ? "; only one copy of the game can run on a data folder" : "");
            std::cerr << "zumora: " << text << "\n";
            // Started from a menu, the grown-up sees no terminal: a window run says it in a box too.
            if (!c.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Zumora", text.c_str(), nullptr);
            return busy ? 3 : 2;
        }
    }
    // Only with the folder's lock held: no other copy is in the middle of a save.
    core::removeStaleTempFiles(core::AppFolders::data());
    // A save a killed run left half done is finished before anything reads a progress file.
    store::StoreCommit::finishInterrupted();
    std::optional<core::ScopedRandom> seeded;
    if (c.seed) seeded.emplace(std::make_shared<core::SeededRandom>(*c.seed));
    const bool trace = c.traceScreens;
    Runtime::StartUp start = [&startUp, trace](Runtime& runtime) {
        runtime.setTraceScreens(trace);
        if (startUp) startUp(runtime);
    };
    if (!c.headless) return DesktopApp(c.screenWidth, c.screenHeight).run(start, script ? &*script : nullptr);

    HeadlessRunner runner(c.screenWidth, c.screenHeight);
    start(runner.runtime());
    if (script) {
        std::string why;
        if (!script->run(runner, why)) {
            std::cerr << "zumora: " << why << "\n";
            return 1;
        }
    }
    runner.advance(c.runMs);
    if (c.snapshot && !runner.snapshot(*c.snapshot)) return 1;
    // The run ends as a window closes.
    runner.runtime().quit();
    return 0;
}

}  // namespace engine::app
