#include "engine/device/device_camera.h"
#include "engine/core/engine.h"

namespace engine {
namespace {
std::vector<CameraDeviceInfo> Defaults() {
    // Sensors mounted across the screen, as in a phone held upright.
    return {{"Desktop Back Camera", false, 90, false}, {"Desktop Front Camera", true, 270, false}};
}
// This engine's copy: a new Engine starts from here.
struct World {
    std::vector<CameraDeviceInfo> devices = Defaults();
    CallLog calls;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
}  // namespace

const std::vector<CameraDeviceInfo>& DeviceCamera::Devices() {
    return W().devices;
}

void DeviceCamera::SetDevices(std::vector<CameraDeviceInfo> devices) {
    W().calls.Add("SetDevices " + std::to_string(devices.size()));
    W().devices = std::move(devices);
}

const CameraDeviceInfo* DeviceCamera::Find(const std::string& name) {
    for (const auto& d : W().devices) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

CallLog& DeviceCamera::Calls() {
    return W().calls;
}

void DeviceCamera::Reset() {
    W().devices = Defaults();
    W().calls.Clear();
}

}  // namespace engine
