// bin/zumora: the game on its own, in a window or headless (--headless --run-ms N --snapshot F).
#include <memory>
#include <string>
#include <vector>

#include "root/FWHandler.h"
#include "engine/app/AppMain.h"
#include "diagnostics/ScreenTrace.h"
#include "frame/PlayTrace.h"
#include "root/Registrations.h"
#include "root/ServiceStartup.h"

int main(int argc, char** argv) {
    std::shared_ptr<zumora::FWHandler> game;
    return engine::app::runApp({argv + 1, argv + argc}, [&game](engine::app::Runtime& runtime) {
        zumora::Registrations::install();
        if (runtime.traceScreens())
            zumora::PlayTrace::give(zumora::ScreenTrace::toStandardOutput());
        zumora::ServiceStartup::install(runtime);
        game = zumora::FWHandler::startStandalone(runtime);
    });
}
