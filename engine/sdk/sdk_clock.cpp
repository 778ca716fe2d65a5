#include "engine/sdk/sdk_clock.h"

#include <cmath>
#include <map>

#include "engine/core/main_thread.h"
#include "engine/core/stand_in.h"

namespace engine::sdk {
namespace {
// Guards against time sums like 0.1 * 5 falling a hair short of a 0.5 s latency.
constexpr double kEpsilon = 1e-9;

struct World {
    std::multimap<double, std::function<void()>> pending;  // equal due times keep call order
    double now = 0;
};
// Work posted before a reset is skipped when it comes up.
struct Lasting {
    unsigned generation = 1;
};
using Stand = StandIn<World, Lasting>;
constexpr auto W = &Stand::Get;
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
    unsigned gen = Stand::Kept().generation;
    MainThread::Post([gen, fn = std::move(fn)] {
        if (gen == Stand::Kept().generation && fn) fn();
    });
}

void SdkClock::Reset() {
    Stand::Reset();
    ++Stand::Kept().generation;
}

int SdkClock::Pending() {
    return int(W().pending.size());
}

}  // namespace engine::sdk
