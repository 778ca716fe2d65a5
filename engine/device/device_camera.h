#pragma once
// The device's cameras. The desktop offers a synthetic back and front camera; tests replace the
// list (an empty list is a device without camera) and the orientation each reports.
#include <string>
#include <vector>

#include "engine/device/call_log.h"

namespace engine {

struct CameraDeviceInfo {
    std::string name;
    bool isFrontFacing = false;
    int rotationAngle = 0;            // degrees the picture must turn to stand upright
    bool verticallyMirrored = false;  // the picture arrives upside down
};

class DeviceCamera {
  public:
    static const std::vector<CameraDeviceInfo>& Devices();
    static void SetDevices(std::vector<CameraDeviceInfo> devices);
    static const CameraDeviceInfo* Find(const std::string& name);

    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
