#pragma once
// The device layer's clock: answers that "come later" (permission dialogs, gallery saves, review
// flows) wait a latency of real time counted here, then run on the main thread.
#include <functional>

namespace engine {

class Device {
  public:
    // Called once per frame by the frame loop with the unscaled frame time.
    static void Tick(float realDt);
    static double RealTime();

    // Real seconds between a request and its answer (default 0.1).
    static void SetLatency(double seconds);
    static double Latency();

    // Posts fn to the main thread once Latency() has passed.
    static void Deliver(std::function<void()> fn);
    // Runs fn inside Tick once `seconds` have passed (for services' own timed work).
    static void After(double seconds, std::function<void()> fn);

    // Back to the desktop defaults: every service's state, scripts and call log, and nothing
    // pending. Used between tests.
    static void Reset();
};

}  // namespace engine
