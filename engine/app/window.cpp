#include "engine/app/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// Without a display SDL falls back to its offscreen driver: nothing would be seen.
bool OnlyOffscreen() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* used = SDL_GetCurrentVideoDriver();
    return used && std::string_view(used) == "offscreen" &&
           !(asked && std::string_view(asked) == "offscreen");
}

// The game takes no text input, so Xlib's input method needs no compose table: reading the
// locale's one is most of the time it takes to connect. A table the player names is kept.
void SkipComposeTable() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// Video started by DisplayAvailable and kept for the window that follows: connecting to the
// display again costs as much as the first time.
bool videoHeld = false;

}  // namespace

bool Window::DisplayAvailable() {
    if (videoHeld) return true;
    SkipComposeTable();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (OnlyOffscreen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoHeld = true;
    return true;
}

Window::~Window() {
    Close();
}

bool Window::Open(int width, int height, const std::string& title) {
    SkipComposeTable();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("window: SDL video did not start: ", SDL_GetError());
        return false;
    }
    // The window holds video from here on.
    if (videoHeld) {
        videoHeld = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (OnlyOffscreen()) {
        Log::Error("window: there is no display to open a window on");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Errorf("window: cannot open a window: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The frame is drawn by our own rasteriser at the window's size: only a copy is left to do,
    // which the software renderer does into the X server's shared memory without the GL driver's
    // set-up (SDL would otherwise back its window surface with GL too).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        Log::Errorf("window: no renderer: ", SDL_GetError());
        Close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch screens also send synthetic mouse events; the mouse path handles both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    background_ = false;
    hadFocus_ = false;
    return true;
}

void Window::Close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    texW_ = texH_ = 0;
}

Window::Area Window::Viewport() const {
    int ww = 0, wh = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    float sw = float(std::max(1, Screen::Width())), sh = float(std::max(1, Screen::Height()));
    float k = std::min(ww / sw, wh / sh);
    Area a;
    a.w = std::max(1, int(sw * k));
    a.h = std::max(1, int(sh * k));
    a.x = (ww - a.w) / 2;
    a.y = (wh - a.h) / 2;
    return a;
}

Vec2 Window::ToScreen(int x, int y) const {
    // Mouse coordinates are in window points; the viewport is in output pixels.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float px = x * float(ow) / float(std::max(1, ww)), py = y * float(oh) / float(std::max(1, wh));
    Area a = Viewport();
    float lx = (px - a.x) / float(a.w) * Screen::Width();
    float ly = (1.0f - (py - a.y) / float(a.h)) * Screen::Height();
    return {lx, ly};
}

void Window::SetBackground(Engine& eng, bool background) {
    if (background == background_) return;
    background_ = background;
    Log::Info(background ? "window: in the background, the game is paused"
                         : "window: back in front, the game goes on");
    if (background) {
        eng.SendApplicationFocus(false);
        AppLifecycle::SetPaused(true);
    } else {
        AppLifecycle::SetPaused(false);
        eng.SendApplicationFocus(true);
    }
}

bool Window::PollEvents(Engine& eng) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // A window that never had focus (an X server without a window manager) is not
                // in the background: the game runs.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && hadFocus_)
                    SetBackground(eng, true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    hadFocus_ = true;
                    if (!minimized_) SetBackground(eng, false);
                }
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    minimized_ = true;
                    SetBackground(eng, true);
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    minimized_ = false;
                    SetBackground(eng, false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    InputInjector::PointerDown(ToScreen(e.button.x, e.button.y), 0);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    InputInjector::PointerUp(ToScreen(e.button.x, e.button.y), 0);
                }
                break;
            case SDL_MOUSEMOTION:
                InputInjector::PointerMove(ToScreen(e.motion.x, e.motion.y), 0);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat)
                    if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
                        InputInjector::KeyDown(k);
                break;
            case SDL_KEYUP:
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
                    InputInjector::KeyUp(k);
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::Present(const Surface& frame) {
    if (!renderer_ || frame.width() == 0) return;
    if (!texture_ || texW_ != frame.width() || texH_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                     SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height());
        // Frames are opaque: a plain copy, no blending with what was under them.
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        texW_ = frame.width();
        texH_ = frame.height();
    }
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), frame.width() * 4);
    Area a = Viewport();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Black bars only where the frame leaves some.
    if (a.x > 0 || a.y > 0 || a.w < ow || a.h < oh) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Rect dst{a.x, a.y, a.w, a.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

Surface Window::ReadBack() const {
    Surface s;
    if (!renderer_) return s;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    s.Resize(w, h);
    std::vector<uint32_t> buf(size_t(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, buf.data(), w * 4) ==
        0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.Row(h - 1 - y)[x] = buf[size_t(y) * w + x];
    }
    return s;
}

}  // namespace engine
