#pragma once
// What a real SDK keeps on the device between runs (the consent answer, the attribution id),
// kept in "sdk_state.json" in the user data folder.
#include <string>

#include <nlohmann/json.hpp>

namespace engine::sdk {

class SdkState {
  public:
    static constexpr const char* kFileName = "sdk_state.json";

    // Null when the key was never stored.
    static nlohmann::json Get(const std::string& key);
    static void Set(const std::string& key, nlohmann::json value);
    static void Erase(const std::string& key);
    // True when this run found the file damaged or unreadable (values may have been lost).
    static bool LoadedDamaged();
    // Forgets the loaded copy; the next read loads the file again.
    static void Reload();
};

}  // namespace engine::sdk
