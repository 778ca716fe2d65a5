#pragma once
// Application pause and resume. The window reports focus loss or minimising and getting it back;
// system dialogs (permission prompts) cover the game the same way. Listeners hear each change
// once: the frame loop forwards it to components' pause handlers.
#include <functional>

#include "engine/device/call_log.h"

namespace engine {

class AppLifecycle {
  public:
    // Raises the pause event only when the state changes.
    static void SetPaused(bool paused);
    static bool Paused();

    static int AddPauseListener(std::function<void(bool paused)> fn);
    static void RemovePauseListener(int id);

    static CallLog& Calls();
    static void Reset();  // not paused; listeners stay (the frame loop's lives for the run)
};

}  // namespace engine
