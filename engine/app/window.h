#pragma once
// The desktop window (SDL2): shows the frame letterboxed at any window size, and turns the mouse
// into finger 0 / button 0, keys into key codes (Escape is the back key), and focus changes,
// minimising and closing into application events.
#include <string>

#include "engine/core/math.h"
#include "engine/render/surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and a log line) when no window can be opened.
    bool Open(int width, int height, const std::string& title);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles pending events; returns false once the window was asked to close.
    bool PollEvents(Engine& eng);
    // The letterboxed area the logical screen occupies, in window pixels (top-left origin).
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Area Viewport() const;
    // Window pixel (top-left origin) to logical screen point (bottom-left origin).
    Vec2 ToScreen(int x, int y) const;
    void Present(const Surface& frame);
    // What was last shown, read back from the window (for tests).
    Surface ReadBack() const;
    // Lost its focus (after having had it) or minimised: the game is in the background, as a
    // phone app is, until the window has its focus back or is restored.
    bool background() const { return background_; }

  private:
    void SetBackground(Engine& eng, bool background);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    bool background_ = false;
    bool hadFocus_ = false;
    bool minimized_ = false;
    bool mouseDown_ = false;
};

}  // namespace engine
