#include "engine/sdk/sdk_clock.h"

#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"

namespace engine::sdk {
namespace {
// Guards against time sums like 0.1 * 5 falling a hair short of a 0.5 s latency.
constexpr double kEpsilon = 1e-9;

// This engine's copy: a new Engine starts from here.
struct World {
    std::multimap<double, std::function<void()>> pending;  // equal due times keep call order
    double now = 0;
    unsigned generation = 1;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
}  // namespace

double SdkClock::Now() {
    return W().now;
}

void SdkClock::Advance(double realDt) {
    if (!(realDt > 0) || !std::isfinite(realDt)) return;
    W().now += realDt;
    while (!W().pending.empty() && W().pending.begin()->first <= W().now + kEpsilon) {
        auto fn = std::move(W().pending.begin()->second);
        W().pending.erase(W().pending.begin());
        Post(std::move(fn));
    }
}

void SdkClock::After(double seconds, std::function<void()> fn) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Post(std::move(fn));
        return;
    }
    W().pending.emplace(W().now + seconds, std::move(fn));
}

void SdkClock::Post(std::function<void()> fn) {
    unsigned gen = W().generation;
    MainThread::Post([gen, fn = std::move(fn)] {
        if (gen == W().generation && fn) fn();
    });
}

void SdkClock::Reset() {
    W().now = 0;
    ++W().generation;
    W().pending.clear();
}

int SdkClock::Pending() {
    return int(W().pending.size());
}

}  // namespace engine::sdk
