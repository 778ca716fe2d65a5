#include "engine/sdk/sdk_clock.h"

#include <cmath>
#include <map>

#include "engine/core/main_thread.h"

namespace engine::sdk {
namespace {
// Guards against time sums like 0.1 * 5 falling a hair short of a 0.5 s latency.
constexpr double kEpsilon = 1e-9;

double g_now = 0;
unsigned g_generation = 1;
std::multimap<double, std::function<void()>> g_pending;  // equal due times keep call order
}  // namespace

double SdkClock::Now() {
    return g_now;
}

void SdkClock::Advance(double realDt) {
    if (!(realDt > 0) || !std::isfinite(realDt)) return;
    g_now += realDt;
    while (!g_pending.empty() && g_pending.begin()->first <= g_now + kEpsilon) {
        auto fn = std::move(g_pending.begin()->second);
        g_pending.erase(g_pending.begin());
        Post(std::move(fn));
    }
}

void SdkClock::After(double seconds, std::function<void()> fn) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Post(std::move(fn));
        return;
    }
    g_pending.emplace(g_now + seconds, std::move(fn));
}

void SdkClock::Post(std::function<void()> fn) {
    unsigned gen = g_generation;
    MainThread::Post([gen, fn = std::move(fn)] {
        if (gen == g_generation && fn) fn();
    });
}

void SdkClock::Reset() {
    g_now = 0;
    ++g_generation;
    g_pending.clear();
}

int SdkClock::Pending() {
    return int(g_pending.size());
}

}  // namespace engine::sdk
