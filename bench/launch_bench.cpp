// Our own work in a launch of a returning player, timed on the wall clock while the frames step
// through simulated time: the services object, "Boot", "Splash" and "Game" up to the game
// scene's start, and the whole launch up to the home screen (the scripted bar's 10.5 s cost
// nothing here; only the frames' work counts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/manager_game.h"
#include "core/panel_loading.h"
#include "engine/app/platform_services.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/sdk/sdk.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage.h"
#include "scenes/register.h"

namespace {
namespace fs = std::filesystem;

fs::path FreshDataDir() {
    fs::path dir = fs::temp_directory_path() / "ladder-launch-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "sdk.json") << R"({"consent": {"scenario": "already_known"}})";
    return dir;
}

template <class Done>
void Launch(benchmark::State& state, Done done) {
    engine::Log::SetEcho(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Paths::SetDataDir(FreshDataDir());
        engine::Storage::Close();
        engine::Device::Reset();
        engine::sdk::Sdk::Reset();
        auto eng = std::make_unique<engine::Engine>();
        eng->Service<engine::PlatformServices>();
        engine::SaveStore::Save<bool>(PanelLoading::kConfirmLoading, true);
        state.ResumeTiming();
        RegisterGameContent();
        StartGame();
        frames = 0;
        while (!done() && frames < 60 * 30) {
            eng->Step(1.0f / 60);
            ++frames;
        }
        state.PauseTiming();
        eng.reset();
        engine::Storage::Close();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

void BM_LaunchUntilTheGameSceneStarts(benchmark::State& state) {
    Launch(state, [] {
        GlobalConfig* gc = GlobalConfig::Existing();
        return gc && gc->isLoadedGame;
    });
}
BENCHMARK(BM_LaunchUntilTheGameSceneStarts)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LaunchUntilTheHomeScreen(benchmark::State& state) {
    Launch(state, [] {
        ManagerGame* hub = ManagerGame::Existing();
        return hub && hub->homePanel && hub->homePanel->gameObject()->activeInHierarchy();
    });
}
BENCHMARK(BM_LaunchUntilTheHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
