// Our own work in a launch of a returning player, timed on the wall clock while the frames step
// through simulated time: the services object, "Boot", "Splash" and "Game" up to the game
// scene's start, and the whole launch up to the home screen (the scripted bar's 10.5 s cost
// nothing here; only the frames' work counts).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
void Launch(benchmark::State& state, Done done, double* longestFrame = nullptr,
            engine::EngineOptions options = {}) {
    engine::Log::SetEcho(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Paths::SetDataDir(FreshDataDir());
        engine::Storage::Close();
        engine::Device::Reset();
        engine::sdk::Sdk::Reset();
        auto eng = std::make_unique<engine::Engine>(options);
        eng->Service<engine::PlatformServices>();
        engine::SaveStore::Save<bool>(PanelLoading::kConfirmLoading, true);
        state.ResumeTiming();
        RegisterGameContent();
        StartGame();
        frames = 0;
        while (!done() && frames < 60 * 30) {
            const auto start = std::chrono::steady_clock::now();
            eng->Step(1.0f / 60);
            if (longestFrame)
                *longestFrame =
                    std::max(*longestFrame,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                 .count());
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

bool HomeScreenShown() {
    ManagerGame* hub = ManagerGame::Existing();
    return hub && hub->homePanel && hub->homePanel->gameObject()->activeInHierarchy();
}

void BM_LaunchUntilTheHomeScreen(benchmark::State& state) {
    Launch(state, HomeScreenShown);
}
BENCHMARK(BM_LaunchUntilTheHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest single frame of a first launch in a fresh process (nothing drawn or cached yet) up
// to the home screen: what a player sees as the loading bar standing still. Each iteration runs
// this binary again with only this case, which reports through a pipe.
constexpr const char* kLongestFrameFd = "LADDER_BENCH_LONGEST_FRAME_FD";

double LongestFrameInAFreshProcess() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::string env = std::string(kLongestFrameFd) + "=" + std::to_string(fds[1]);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(env.data());
    envp.push_back(nullptr);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^BM_LongestFrameOfAFirstLaunch";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&quiet, fds[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    close(fds[1]);
    double longest = -1;
    if (spawned == 0) {
        if (read(fds[0], &longest, sizeof longest) != sizeof longest) longest = -1;
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return longest;
}

void BM_LongestFrameOfAFirstLaunch(benchmark::State& state) {
    if (const char* fd = std::getenv(kLongestFrameFd)) {
        // The child: only the first launch of this process counts, its clips made off the main
        // thread as in the window (headless frames wait for them).
        double longest = 0;
        engine::EngineOptions windowLike;
        windowLike.headless = false;
        Launch(state, HomeScreenShown, &longest, windowLike);
        const bool sent = write(std::atoi(fd), &longest, sizeof longest) == sizeof longest;
        _exit(sent ? 0 : 1);
    }
    for (auto _ : state) {
        const double longest = LongestFrameInAFreshProcess();
        if (longest < 0) {
            state.SkipWithError("the launch in a fresh process failed");
            break;
        }
        state.SetIterationTime(longest);
    }
}
BENCHMARK(BM_LongestFrameOfAFirstLaunch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);
}  // namespace
