#pragma once
// The run loop of the desktop game: a window (or, headless, the offscreen frame), input from the
// window, one engine step per frame paced to the target frame rate, and a clean quit.
#include <filesystem>
#include <string>

namespace engine {

class Engine;

struct AppOptions {
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title;  // empty: the application's title (AppIdentity)
    // Stop after this many frames (0: run until the window closes or the game quits).
    int frames = 0;
    // Saved after the last frame (PNG), at this width.
    std::filesystem::path screenshot;
    int screenshotWidth = 540;
};

class App {
  public:
    // Runs frames until the window closes, the game quits or the frame count is reached; the
    // quit handlers run once at the end. Returns the process exit code.
    static int Run(Engine& eng, const AppOptions& options);
};

}  // namespace engine
