#include "engine/device/device_camera.h"

namespace engine {
namespace {
std::vector<CameraDeviceInfo> Defaults() {
    return {{"Desktop Back Camera", false, 0, false}, {"Desktop Front Camera", true, 0, false}};
}
std::vector<CameraDeviceInfo> g_devices = Defaults();
CallLog g_calls;
}  // namespace

const std::vector<CameraDeviceInfo>& DeviceCamera::Devices() {
    return g_devices;
}

void DeviceCamera::SetDevices(std::vector<CameraDeviceInfo> devices) {
    g_calls.Add("SetDevices " + std::to_string(devices.size()));
    g_devices = std::move(devices);
}

const CameraDeviceInfo* DeviceCamera::Find(const std::string& name) {
    for (const auto& d : g_devices) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

CallLog& DeviceCamera::Calls() {
    return g_calls;
}

void DeviceCamera::Reset() {
    g_devices = Defaults();
    g_calls.Clear();
}

}  // namespace engine
