// The desktop game: a window showing the game; mouse = finger, Esc = back. See --help.
#include <iostream>

#include "apps/game/command_line.h"
#include "engine/app/app.h"
#include "engine/app/platform_services.h"
#include "engine/app/window.h"
#include "engine/core/app_identity.h"
#include "engine/engine.h"
#include "scenes/register.h"

int main(int argc, char** argv) {
    engine::AppIdentity::Set({.title = "Minigame Ladder",
                              .dataFolder = "minigame-ladder",
                              .dataDirVariable = "LADDER_DATA_DIR",
                              .packageId = "com.minigame.ladder"});
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::cerr << "minigame-ladder: " << error << "\n" << Usage();
        return 2;
    }
    if (cl->help) {
        std::cout << Usage();
        return 0;
    }
    if (!cl->app.headless && !engine::Window::DisplayAvailable()) {
        std::cerr << "minigame-ladder: no display to open a window on; use --headless-frames N "
                     "to run N frames without one\n";
        return 1;
    }
    if (!cl->dataDir.empty()) engine::Paths::SetDataDir(cl->dataDir);
    engine::Engine eng(engine::EngineOptions{.headless = cl->app.headless});
    eng.Service<engine::PlatformServices>();
    RegisterGameContent();
    StartGame();
    return engine::App::Run(eng, cl->app);
}
