#pragma once
// The application's package identifier, a setting: "packageName" in device.json, shipped in the
// config folder and overridable by a device.json in the user data folder; without either, the
// identifier the application gave (AppIdentity).
#include <string>

namespace engine {

class AppInfo {
  public:
    static const std::string& PackageName();
    static void SetPackageName(std::string id);  // tests and tools
    static void Reload();                        // read the settings files again
};

}  // namespace engine
