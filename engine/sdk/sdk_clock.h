#pragma once
// The stand-ins' clock of real seconds, advanced once per frame through Sdk::Tick. Answers
// that come "later" wait here, then run on the main thread (MainThread::Post).
#include <functional>

namespace engine::sdk {

class SdkClock {
  public:
    // Real seconds since the stand-ins started (or were last reset).
    static double Now();
    static void Advance(double realDt);

    // Posts fn to the main thread once `seconds` have passed; at once when seconds <= 0.
    static void After(double seconds, std::function<void()> fn);
    // Posts fn to the main thread now (it runs at the next drain, never inside the caller).
    static void Post(std::function<void()> fn);

    // Drops everything pending; work already posted is skipped when it comes up.
    static void Reset();
    static int Pending();
};

}  // namespace engine::sdk
