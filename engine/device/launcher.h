#pragma once
// Leaving the game for another app: a URL (store page, web page) or a system settings screen.
// The desktop never opens anything; it logs the request and records it for tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/call_log.h"

namespace engine {

enum class SettingsScreen { ApplicationDetails, Wifi, Device };

class Launcher {
  public:
    static void OpenUrl(std::string_view url);
    // Application details opens this app's page ("package:" + the package identifier).
    static void OpenSettings(SettingsScreen screen);

    // The system action of a screen, e.g. "android.settings.WIFI_SETTINGS".
    static std::string_view Action(SettingsScreen screen);

    // Everything asked for, in order: the URL, or the action and its data for a settings screen.
    static const std::vector<std::string>& Opened();
    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
