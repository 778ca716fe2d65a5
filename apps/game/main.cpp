// The desktop game: a window showing the game; mouse = finger, Esc = back.
// --data-dir DIR moves the user data; --headless-frames N --screenshot FILE renders N frames
// without a window and saves the last one.
#include "engine/app/app.h"
#include "engine/app/platform_services.h"
#include "engine/core/app_identity.h"
#include "engine/engine.h"
#include "scenes/register.h"

int main(int argc, char** argv) {
    engine::AppIdentity::Set({.title = "Minigame Ladder",
                              .dataFolder = "minigame-ladder",
                              .dataDirVariable = "LADDER_DATA_DIR",
                              .packageId = "com.minigame.ladder"});
    if (!engine::Paths::ParseArgs(argc, argv)) return 2;
    engine::AppOptions options;
    if (!engine::App::ParseArgs(argc, argv, options)) return 2;
    engine::Engine eng(engine::EngineOptions{.headless = options.headless});
    eng.Service<engine::PlatformServices>();
    RegisterGameContent();
    StartGame();
    return engine::App::Run(eng, options);
}
