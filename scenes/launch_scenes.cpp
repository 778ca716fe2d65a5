#include "scenes/launch_scenes.h"

#include "core/core_game.h"
#include "core/panel_loading.h"
#include "engine/ui/canvas.h"
#include "services/sdk_auto_initializer.h"

using namespace engine;

namespace {
// Above the game's canvas, which appears under it when "Game" replaces this scene.
constexpr int kLoadingCanvasOrder = 100;
}  // namespace

void BuildBootScene(Scene&) {
    auto* loader = GameObject::Create("SdkAutoInitializer")->AddComponent<SdkAutoInitializer>();
    loader->enableDebugLog = true;
    // The loading panel of "Splash" runs the launch's bar and app-open request; this loader
    // only starts the run's services (counters, screen, internet watch) and opens it.
    loader->sceneNameToLoad = SceneName::Splash;
    loader->timeLoading = 0;
}

void BuildSplashScene(Scene&) {
    Canvas* canvas = BuildGameCanvas();
    canvas->gameObject()->name = "LoadingCanvas";
    canvas->SetSortingOrder(kLoadingCanvasOrder);
    PanelLoading::Build(canvas->transform());
}
