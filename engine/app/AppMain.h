#pragma once
#include <string>
#include <vector>

#include "engine/app/Runtime.h"

namespace engine::app {

// The whole of bin/zumora's main: reads the command line, sets app storage, then runs the
// start-up in a window or, with --headless, on the manual clock for --run-ms and writes
// --snapshot. Returns the exit code (2 for bad arguments).
int runApp(const std::vector<std::string>& args, const Runtime::StartUp& startUp);

}  // namespace engine::app
