/*
 * Holds the list of cameras, one back and one front until SetDevices replaces it, and a call log
 * that the camera textures write to as well.
 */
#include "engine/device/device_camera.h"
#include "engine/core/stand_in.h"

namespace engine {
namespace {
std::vector<CameraDeviceInfo> Defaults() {
    // Sensors mounted across the screen, as in a phone held upright.
    return {{"Desktop Back Camera", false, 90, false}, {"Desktop Front Camera", true, 270, false}};
}
struct World {
    std::vector<CameraDeviceInfo> devices = Defaults();
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;
}  // namespace

const std::vector<CameraDeviceInfo>& DeviceCamera::Devices() {
    return W().devices;
}

void DeviceCamera::SetDevices(std::vector<CameraDeviceInfo> devices) {
    W().calls.Add("SetDevices " + std::to_string(devices.size()));
    W().devices = std::move(devices);
}

// The pointer refers into the stored list, so it must not be kept across SetDevices. With
// duplicate names the first entry wins.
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
    StandIn<World>::Reset();
}

}  // namespace engine
