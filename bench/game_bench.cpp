// The real game headless: a drawn frame of the home screen and of each ladder level at 540 x 960,
// start-up to the first drawn frame, resident memory, the logic frame and the idle layout pass.
// Run the memory cases on their own (--benchmark_filter=Resident) so earlier cases don't count.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/bg_controller.h"
#include "core/core_game.h"
#include "core/menu_game.h"
#include "core/panel_loading.h"
#include "engine/app/platform_services.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/render/render_service.h"
#include "engine/render/shapes.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "minigames/ladder.h"
#include "scenes/register.h"

using namespace engine;

namespace {
// A game in a fresh data folder, opened on its home screen.
class BenchGame {
  public:
    BenchGame() {
        dir_ = std::filesystem::temp_directory_path() /
               ("ladder-bench-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
        std::filesystem::create_directories(dir_);
        Paths::SetDataDir(dir_);
        Log::SetEcho(false);
        Storage::Close();
        Device::Reset();
        sdk::Sdk::Reset();
        eng_ = std::make_unique<Engine>();
        eng_->Service<PlatformServices>();
        // A returning player: consent known and the terms accepted, so nothing covers Play.
        nlohmann::json settings = {{"consent", {{"scenario", "already_known"}}}};
        std::ofstream(dir_ / sdk::Settings::kFileName, std::ios::trunc) << settings.dump(2);
        sdk::Settings::Reload();
        SaveStore::Save<bool>(PanelLoading::kConfirmLoading, true);
        RegisterGameContent();
        StartGame();
    }
    ~BenchGame() {
        eng_.reset();
        Storage::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Engine& eng() { return *eng_; }
    HomePanel* OpenHome() {
        ManagerGame* hub = nullptr;
        eng_->StepUntil(
            [&] {
                CloseAd();
                hub = ManagerGame::Existing();
                return hub && hub->homePanel && hub->homePanel->gameObject()->activeInHierarchy();
            },
            15);
        eng_->StepSeconds(1.5f);
        return hub ? hub->homePanel.get() : nullptr;
    }
    // Ladder level `index` through the home screen's Play button, stepped until it shows.
    bool PlayLevel(int index) {
        HomePanel* home = OpenHome();
        if (!home) return false;
        SaveStore::Save<int>(LevelManager::kLevelPlayingKey, index);
        Tap(home->btnPlay.get());
        LevelManager* lm = ManagerGame::ExistingLevelManager();
        return eng_->StepUntil(
            [&] {
                CloseAd();
                return lm->lvlCurrObj && lm->lvlCurrObj->isGameAppeared;
            },
            5);
    }
    // The level's home button, stepped until the home screen shows.
    bool LeaveLevel() {
        ::MenuGame* menu = ManagerGame::ExistingLevelManager()->MenuGame();
        if (!menu) return false;
        Tap(menu->btnHome.get());
        return OpenHome() != nullptr;
    }

  private:
    // The app-open ad near the end of the loading bar, or one between levels: closed as the
    // player closes it.
    static void CloseAd() {
        if (sdk::AdOverlay::FullscreenShowing()) sdk::AdOverlay::CloseFullscreen();
    }
    void Tap(Component* c) {
        Vec3 k[4];
        UiObject::Rect(c)->GetWorldCorners(k);
        Vec2 at{(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
        InputInjector::PointerDown(at);
        eng_->Step();
        InputInjector::PointerUp(at);
    }

    static inline int count_ = 0;
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

int LadderSize() {
    LadderTemplates t = GameLadder();
    return int(t.easy.size() + t.normal.size() + t.hard.size());
}

std::string LadderName(int i) {
    LadderTemplates t = GameLadder();
    std::vector<PrefabRef> all = t.easy;
    all.insert(all.end(), t.normal.begin(), t.normal.end());
    all.insert(all.end(), t.hard.begin(), t.hard.end());
    return all[size_t(i)]->name();
}

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Level -1 is the home screen.
void Open(BenchGame& g, int level, benchmark::State& state) {
    if (level < 0) {
        if (!g.OpenHome()) state.SkipWithError("no home screen");
    } else if (!g.PlayLevel(level)) {
        state.SkipWithError("the level did not show");
    }
}

// Arguments: the level, and the threads drawing the frame's bands.
void BM_DrawnFrame(benchmark::State& state) {
    BenchGame g;
    const int level = int(state.range(0));
    Open(g, level, state);
    state.SetLabel(level < 0 ? "home" : LadderName(level));
    RenderService& rs = RenderService::Get();
    rs.SetRasterThreads(int(state.range(1)));
    Surface s(540, 960);
    rs.RenderFrame(s);  // what the first drawing makes once (text lines)
    for (auto _ : state) {
        rs.RenderFrame(s);
        benchmark::DoNotOptimize(s.pixels().data());
    }
    state.counters["covered"] = double(rs.coveredLastFrame());
}

// The same with the device camera's moving picture behind the level.
void BM_DrawnFrameCameraPicture(benchmark::State& state) {
    BenchGame g;
    Open(g, int(state.range(0)), state);
    if (!BGController::Ins()->OnCamera()) state.SkipWithError("no camera picture");
    state.SetLabel(LadderName(int(state.range(0))));
    Surface s(540, 960);
    RenderService::Get().RenderFrame(s);
    for (auto _ : state) {
        g.eng().Step();  // the picture moves on
        RenderService::Get().RenderFrame(s);
        benchmark::DoNotOptimize(s.pixels().data());
    }
}

void BM_LogicFrame(benchmark::State& state) {
    BenchGame g;
    const int level = int(state.range(0));
    Open(g, level, state);
    state.SetLabel(level < 0 ? "home" : LadderName(level));
    for (auto _ : state)
        g.eng().Step();
}

void BM_IdleLayout(benchmark::State& state) {
    BenchGame g;
    Open(g, int(state.range(0)), state);
    auto& ui = ui::UiService::Get();
    for (auto _ : state)
        ui.Layout();
}

// Cold: the shared picture cache is emptied first, as in a fresh process.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Sprites::ClearCache();
        BenchGame g;
        g.eng().Step();
        Surface s(540, 960);
        RenderService::Get().RenderFrame(s);
        benchmark::DoNotOptimize(s.pixels().data());
    }
}

void BM_ResidentAfterHome(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame g;
        Open(g, -1, state);
        Surface s(540, 960);
        RenderService::Get().RenderFrame(s);
        state.counters["MiB"] = ResidentMiB();
    }
}

void BM_ResidentAfterLevel(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame g;
        Open(g, int(state.range(0)), state);
        Surface s(540, 960);
        RenderService::Get().RenderFrame(s);
        state.counters["MiB"] = ResidentMiB();
    }
}

// The first `range(0)` ladder levels played in a row, each left for the home screen before the
// next: what stays once a level is left shows here.
void BM_ResidentAfterLevelsInARow(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame g;
        const int n = int(state.range(0));
        for (int i = 0; i < n; ++i) {
            Open(g, i, state);
            if (i + 1 < n && !g.LeaveLevel()) state.SkipWithError("the home screen did not show");
        }
        Surface s(540, 960);
        RenderService::Get().RenderFrame(s);
        state.counters["MiB"] = ResidentMiB();
    }
}

void EachLevel(benchmark::internal::Benchmark* b) {
    for (int i = -1; i < LadderSize(); ++i)
        b->Arg(i);
}

void EachLevelOnOneAndFourThreads(benchmark::internal::Benchmark* b) {
    for (int threads : {1, 4})
        for (int i = -1; i < LadderSize(); ++i)
            b->Args({i, threads});
}
}  // namespace

BENCHMARK(BM_DrawnFrame)->Apply(EachLevelOnOneAndFourThreads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnFrameCameraPicture)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicFrame)->Apply(EachLevel)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLayout)->Arg(-1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResidentAfterHome)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentAfterLevel)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentAfterLevelsInARow)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
