// The built game started as a player starts it, in a window on the X server of $DISPLAY: wall
// time from exec to the first non-black pixel on the screen, for a first launch (an empty data
// folder) and for a returning player (the folder of an earlier run, consent known). Needs a
// 24-bit screen with nothing else drawn on it, e.g. `Xvfb :N -screen 0 1080x1920x24`.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kGiveUp = std::chrono::seconds(10);

// The whole root window, grabbed through shared memory (a few ms per grab).
class RootGrab {
  public:
    RootGrab() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return;
        int screen = DefaultScreen(display_);
        if (DefaultDepth(display_, screen) < 24 || !XShmQueryExtension(display_)) return;
        image_ =
            XShmCreateImage(display_, DefaultVisual(display_, screen), 24, ZPixmap, nullptr, &shm_,
                            DisplayWidth(display_, screen), DisplayHeight(display_, screen));
        if (!image_ || image_->bits_per_pixel != 32) return;
        shm_.shmid =
            shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
        if (shm_.shmid < 0) return;
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        attached_ = XShmAttach(display_, &shm_);
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    ~RootGrab() {
        if (attached_) XShmDetach(display_, &shm_);
        if (image_) {
            if (shm_.shmaddr) shmdt(shm_.shmaddr);
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        if (display_) XCloseDisplay(display_);
    }
    RootGrab(const RootGrab&) = delete;
    RootGrab& operator=(const RootGrab&) = delete;

    bool ok() const { return attached_; }

    // Whether any pixel of the screen is not black.
    bool AnythingShown() {
        XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
        const char* row = image_->data;
        for (int y = 0; y < image_->height; ++y, row += image_->bytes_per_line) {
            const uint32_t* px = reinterpret_cast<const uint32_t*>(row);
            for (int x = 0; x < image_->width; ++x)
                if (px[x] & 0xffffff) return true;
        }
        return false;
    }

  private:
    Display* display_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool attached_ = false;
};

pid_t Start(const fs::path& dataDir) {
    pid_t pid = fork();
    if (pid == 0) {
        std::string dir = dataDir.string();
        // The game's log would only slow the terminal down.
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // LADDER_BENCH_GAME names another build to compare with.
        const char* game = std::getenv("LADDER_BENCH_GAME");
        if (!game) game = LADDER_GAME_BINARY;
        execl(game, game, "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Asks the game to quit as closing the window would (it saves), and waits for it.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    auto end = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool WaitForBlack(RootGrab& grab) {
    auto end = Clock::now() + std::chrono::seconds(5);
    while (grab.AnythingShown()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Arg 0: a first launch (an empty data folder each time); 1: a returning player.
void BM_WindowExecToFirstPixel(benchmark::State& state) {
    const bool returning = state.range(0) == 1;
    state.SetLabel(returning ? "returning player" : "first launch");
    RootGrab grab;
    if (!grab.ok()) {
        state.SkipWithError("needs DISPLAY naming a 24-bit X server with MIT-SHM");
        return;
    }
    const fs::path dir =
        fs::temp_directory_path() / (returning ? "ladder-window-returning" : "ladder-window-first");
    if (!returning || !fs::exists(dir / "save.db")) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    if (returning && !fs::exists(dir / "save.db")) {
        std::ofstream(dir / "sdk.json") << R"({"consent": {"scenario": "already_known"}})";
        // One earlier run leaves its save behind.
        if (!WaitForBlack(grab)) {
            state.SkipWithError("the screen is not black before the launch");
            return;
        }
        pid_t pid = Start(dir);
        auto end = Clock::now() + kGiveUp;
        while (!grab.AnythingShown() && Clock::now() < end) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Stop(pid);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        if (!returning) {
            fs::remove_all(dir);
            fs::create_directories(dir);
        }
        if (!WaitForBlack(grab)) {
            state.SkipWithError("the screen is not black before the launch");
            break;
        }
        auto t0 = Clock::now();
        pid_t pid = Start(dir);
        bool shown = false;
        while (!(shown = grab.AnythingShown()) && Clock::now() - t0 < kGiveUp) {
        }
        auto t1 = Clock::now();
        Stop(pid);
        if (!shown) {
            state.SkipWithError("nothing was shown within 10 s");
            break;
        }
        double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    // The shared machine makes the mean wander: the median is the figure to compare.
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
    }
}
BENCHMARK(BM_WindowExecToFirstPixel)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
}  // namespace
