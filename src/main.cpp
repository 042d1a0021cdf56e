// bin/zumora: for now an empty stage in the window (or headless); the game's start-up
// takes the place of the empty start-up below.
#include "engine/app/AppMain.h"

int main(int argc, char** argv) {
    return engine::app::runApp({argv + 1, argv + argc}, [](engine::app::Runtime&) {});
}
