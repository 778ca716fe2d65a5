/*
 * Takes a test from saved player state to the visible home screen. ReturningPlayer belongs before
 * LaunchToHome, which closes fullscreen ads while stepping but answers no consent or terms form.
 */
#include "support/launch.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/home_panel.h"
#include "core/manager_game.h"
#include "core/panel_loading.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "scenes/register.h"

namespace testing_support {

void ReturningPlayer(const std::filesystem::path& dataDir) {
    // Only consent is written, and the file is truncated, so settings a test wrote earlier, such
    // as zero latencies, are lost.
    nlohmann::json settings = {{"consent", {{"scenario", "already_known"}}}};
    std::ofstream(dataDir / engine::sdk::Settings::kFileName, std::ios::trunc) << settings.dump(2);
    engine::sdk::Settings::Reload();
    engine::SaveStore::Save<bool>(PanelLoading::kConfirmLoading, true);
}

bool LaunchToHome(engine::Engine& eng, float maxSeconds, float dt) {
    RegisterGameContent();
    StartGame();
    return eng.StepUntil(
        [] {
            // The app-open ad near the end of the bar: closed as the player closes it.
            if (engine::sdk::AdOverlay::FullscreenShowing())
                engine::sdk::AdOverlay::CloseFullscreen();
            // The hub or its panel may not exist yet in the early steps; null just means keep
            // stepping.
            ManagerGame* hub = ManagerGame::Existing();
            return hub && hub->homePanel && hub->homePanel->gameObject()->activeInHierarchy();
        },
        maxSeconds, dt);
}

}  // namespace testing_support
