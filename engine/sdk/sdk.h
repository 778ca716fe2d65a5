#pragma once
// Shared switches of the SDK stand-ins: the per-frame tick of their real-time clock, the game
// time they stamp on analytics lines, and the application pause a full-screen ad raises.
// Every stand-in is called and answers on the main thread only.
#include <functional>

namespace engine::sdk {

class Sdk {
  public:
    // Called once per frame by the frame loop with the unscaled frame time; answers due by
    // then are posted to the main thread (MainThread::Post).
    static void Tick(float realDt);
    static double RealTime();

    // Game time for analytics lines; 0 until the frame loop provides it.
    static void SetGameTimeProvider(std::function<double()> provider);
    static double GameTime();

    // Raised on the main thread: true when a full-screen ad opens, false when it closes.
    // The frame loop wires it to the application pause handlers.
    static std::function<void(bool paused)> onAppPause;
    static void RaiseAppPause(bool paused);

    // Tests: forgets every stand-in's state, handlers, scripts, pending answers, the call log
    // and the loaded settings (read again from the current data folder on next use).
    static void Reset();
};

}  // namespace engine::sdk
