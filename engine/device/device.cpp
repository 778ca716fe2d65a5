#include "engine/device/device.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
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

// This engine's copy: a new Engine starts from here.
struct World {
    double now = 0;
    double latency = kDefaultLatency;
    uint64_t seq = 0;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
// Keyed by (due time, order of scheduling), so equal times keep their order.
std::map<std::pair<double, uint64_t>, std::function<void()>> g_pending;
}  // namespace

void Device::Tick(float realDt) {
    if (realDt > 0) W().now += realDt;
    // Collected first, so work scheduled while these run waits for the next tick.
    std::vector<std::function<void()>> due;
    while (!g_pending.empty() && g_pending.begin()->first.first <= W().now) {
        due.push_back(std::move(g_pending.begin()->second));
        g_pending.erase(g_pending.begin());
    }
    for (auto& fn : due)
        fn();
    Toast::Tick(realDt > 0 ? realDt : 0);
    DeviceCameraTexture::TickAll(realDt);
}

double Device::RealTime() {
    return W().now;
}

void Device::SetLatency(double seconds) {
    W().latency = seconds < 0 ? 0 : seconds;
}
double Device::Latency() {
    return W().latency;
}

void Device::Deliver(std::function<void()> fn) {
    After(W().latency, [fn = std::move(fn)]() mutable { MainThread::Post(std::move(fn)); });
}

void Device::After(double seconds, std::function<void()> fn) {
    g_pending.emplace(std::make_pair(W().now + (seconds < 0 ? 0 : seconds), W().seq++),
                      std::move(fn));
}

void Device::Reset() {
    g_pending.clear();
    W().latency = kDefaultLatency;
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
