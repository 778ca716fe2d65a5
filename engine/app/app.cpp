#include "engine/app/app.h"

#include <SDL.h>

#include <charconv>
#include <cstring>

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

bool ToInt(const char* s, int& out) {
    auto r = std::from_chars(s, s + std::strlen(s), out);
    return r.ec == std::errc() && *r.ptr == '\0';
}

// Waits until `deadline` (performance counter ticks), sleeping most of the way.
void WaitUntil(uint64_t deadline) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        double ms = double(deadline - now) * 1000.0 / double(freq);
        if (ms > 2.0) SDL_Delay(Uint32(ms - 1.0));
    }
}

}  // namespace

bool App::ParseArgs(int argc, char** argv, AppOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                Log::Errorf(flag, " needs a value");
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--headless-frames" || a == "--frames") {
            const char* v = value(a.c_str());
            if (!v || !ToInt(v, o.frames) || o.frames < 0) {
                Log::Errorf(a, ": not a frame count");
                return false;
            }
            if (a == "--headless-frames") o.headless = true;
        } else if (a == "--screenshot") {
            const char* v = value(a.c_str());
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--screenshot-width") {
            const char* v = value(a.c_str());
            if (!v || !ToInt(v, o.screenshotWidth) || o.screenshotWidth <= 0) {
                Log::Error("--screenshot-width: not a width");
                return false;
            }
        } else if (a == "--window") {
            const char* v = value(a.c_str());
            if (!v) return false;
            std::string s = v;
            size_t x = s.find('x');
            if (x == std::string::npos || !ToInt(s.substr(0, x).c_str(), o.windowWidth) ||
                !ToInt(s.substr(x + 1).c_str(), o.windowHeight) || o.windowWidth <= 0 ||
                o.windowHeight <= 0) {
                Log::Errorf("--window: expected WIDTHxHEIGHT, got ", s);
                return false;
            }
        }
    }
    return true;
}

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
