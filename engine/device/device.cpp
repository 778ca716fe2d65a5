/*
 * Keeps a clock that moves only when Tick receives a positive frame time, and a queue of callbacks
 * ordered by due time. After puts work in the queue; Deliver does the same, but its entry only
 * hands the callback to the main thread. A Tick advances the clock, runs what has fallen due, then
 * moves toasts and camera pictures on.
 */
#include "engine/device/device.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/stand_in.h"
#include "engine/device/app_info.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_camera.h"
#include "engine/device/device_camera_texture.h"
#include "engine/device/gallery.h"
#include "engine/device/haptics.h"
#include "engine/device/launcher.h"
#include "engine/device/local_notifications.h"
#include "engine/device/network.h"
#include "engine/device/permissions.h"
#include "engine/device/screen.h"
#include "engine/device/store_review.h"
#include "engine/device/toast.h"

namespace engine {
namespace {
constexpr double kDefaultLatency = 0.1;

struct World {
    double latency = kDefaultLatency;
    // Keyed by (due time, order of scheduling), so equal times keep their order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> pending;
};
// The clock keeps running through a reset.
struct Timeline {
    double now = 0;
    uint64_t seq = 0;
};
using Stand = StandIn<World, Timeline>;
constexpr auto W = &Stand::Get;
constexpr auto T = &Stand::Kept;
}  // namespace

void Device::Tick(float realDt) {
    if (realDt > 0) T().now += realDt;
    // Collected first, so work scheduled while these run waits for the next tick.
    auto& pending = W().pending;
    // Moving the callbacks out before any runs also keeps this loop independent of what they do to
    // the queue.
    std::vector<std::function<void()>> due;
    while (!pending.empty() && pending.begin()->first.first <= T().now) {
        due.push_back(std::move(pending.begin()->second));
        pending.erase(pending.begin());
    }
    for (auto& fn : due)
        fn();
    Toast::Tick(realDt > 0 ? realDt : 0);
    DeviceCameraTexture::TickAll(realDt);
}

double Device::RealTime() {
    return T().now;
}

void Device::SetLatency(double seconds) {
    W().latency = seconds < 0 ? 0 : seconds;
}
double Device::Latency() {
    return W().latency;
}

void Device::Deliver(std::function<void()> fn) {
    // With the clock at 2.0 and a latency of 0.1 the entry falls due at 2.1; a later SetLatency
    // does not move it.
    After(W().latency, [fn = std::move(fn)]() mutable { MainThread::Post(std::move(fn)); });
}

void Device::After(double seconds, std::function<void()> fn) {
    // The sequence number makes every key unique; without it emplace would drop the second of two
    // calls due at the same instant.
    W().pending.emplace(std::make_pair(T().now + (seconds < 0 ? 0 : seconds), T().seq++),
                        std::move(fn));
}

void Device::Reset() {
    Stand::Reset();
    DeviceCameraTexture::StopAll();
    Network::Reset();
    Permissions::Reset();
    Launcher::Reset();
    AppInfo::Reload();
    Toast::Reset();
    Haptics::Reset();
    Screen::Reset();
    DeviceCamera::Reset();
    Gallery::Reset();
    LocalNotifications::Reset();
    StoreReview::Reset();
    AppLifecycle::Reset();
}

}  // namespace engine
