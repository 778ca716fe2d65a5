#include "engine/device/device.h"

#include <map>
#include <utility>
#include <vector>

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

double g_now = 0;
double g_latency = kDefaultLatency;
uint64_t g_seq = 0;
// Keyed by (due time, order of scheduling), so equal times keep their order.
std::map<std::pair<double, uint64_t>, std::function<void()>> g_pending;
}  // namespace

void Device::Tick(float realDt) {
    if (realDt > 0) g_now += realDt;
    // Collected first, so work scheduled while these run waits for the next tick.
    std::vector<std::function<void()>> due;
    while (!g_pending.empty() && g_pending.begin()->first.first <= g_now) {
        due.push_back(std::move(g_pending.begin()->second));
        g_pending.erase(g_pending.begin());
    }
    for (auto& fn : due)
        fn();
    Toast::Tick(realDt > 0 ? realDt : 0);
    DeviceCameraTexture::TickAll(realDt);
}

double Device::RealTime() {
    return g_now;
}

void Device::SetLatency(double seconds) {
    g_latency = seconds < 0 ? 0 : seconds;
}
double Device::Latency() {
    return g_latency;
}

void Device::Deliver(std::function<void()> fn) {
    After(g_latency, [fn = std::move(fn)]() mutable { MainThread::Post(std::move(fn)); });
}

void Device::After(double seconds, std::function<void()> fn) {
    g_pending.emplace(std::make_pair(g_now + (seconds < 0 ? 0 : seconds), g_seq++), std::move(fn));
}

void Device::Reset() {
    g_pending.clear();
    g_latency = kDefaultLatency;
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
