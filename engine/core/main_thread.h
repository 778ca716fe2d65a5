#pragma once
// Work posted from any thread (SDK stand-ins, loaders) and run on the main thread, once per
// frame, at the start of the frame.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void Post(std::function<void()> fn);
    // Runs what was posted before this call; work posted while draining waits for the next frame.
    static void Drain();
    static void Clear();
};

}  // namespace engine
