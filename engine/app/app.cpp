#include "engine/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/app/platform_services.h"
#include "engine/app/presentation.h"
#include "engine/app/window.h"
#include "engine/core/app_identity.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

// Waits until `deadline` (performance counter ticks), sleeping most of the way.
void WaitUntil(uint64_t deadline) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        // Sleep all but the last fraction of a millisecond (timers wake a little late).
        double us = double(deadline - now) * 1e6 / double(freq);
        if (us > 300.0) std::this_thread::sleep_for(std::chrono::microseconds(int64_t(us - 200.0)));
    }
}

}  // namespace

int App::Run(Engine& eng, const AppOptions& o) {
    eng.Service<PlatformServices>();
    EnsurePresentationServices(eng);
    RenderService& rs = RenderService::Get();
    Window window;
    bool windowed =
        !o.headless && window.Open(o.windowWidth, o.windowHeight,
                                   o.title.empty() ? AppIdentity::Get().title : o.title);
    if (!o.headless && !windowed) {
        Log::Error("no window could be opened; run with --headless to play without one");
        return 1;
    }
    rs.SetRenderEveryFrame(windowed);
    // The window draws its frame in bands on a few threads, leaving cores for the rest.
    if (windowed)
        rs.SetRasterThreads(int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)));
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    int frame = 0;
    while (!eng.quitRequested()) {
        uint64_t start = SDL_GetPerformanceCounter();
        if (windowed) {
            if (!window.PollEvents(eng)) break;
            Window::Area a = window.Viewport();
            rs.SetScreenSurfaceSize(a.w, a.h);
        }
        float dt = windowed ? float(double(start - last) / double(freq)) : 1.0f / 60.0f;
        if (frame == 0 || dt <= 0) dt = 1.0f / 60.0f;
        last = start;
        // In the background nothing of the game runs (no game or real time passes for it), as
        // on a phone; the first frame back counts only its own time.
        if (windowed && window.background()) {
            window.Present(rs.screenSurface());
            ++frame;
            if (o.frames > 0 && frame >= o.frames) break;
            WaitUntil(start + freq / 20);
            continue;
        }
        eng.Step(dt);
        if (windowed) window.Present(rs.screenSurface());
        ++frame;
        if (o.frames > 0 && frame >= o.frames) break;
        int fps = Screen::TargetFrameRate();
        if (windowed && fps > 0) WaitUntil(start + freq / uint64_t(fps));
    }
    if (!o.screenshot.empty() && !Screenshot::Save(o.screenshot, o.screenshotWidth)) {
        eng.Quit();
        return 1;
    }
    eng.Quit();
    return 0;
}

}  // namespace engine
