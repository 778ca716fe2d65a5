// The desktop game: a window showing the game; mouse = finger, Esc = back.
#include "engine/engine.h"

int main(int argc, char** argv) {
    if (!engine::Paths::ParseArgs(argc, argv)) return 2;
    engine::Engine eng(engine::EngineOptions{.headless = false});
    eng.StepFrames(1);
    return 0;
}
