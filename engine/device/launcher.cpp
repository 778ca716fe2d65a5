/*
 * Turns each request to leave the game into text, records it in both the call log and the list of
 * opened targets, and writes a log line. Settings screens are first translated to their system
 * action by a fixed table.
 */
#include "engine/device/launcher.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/device/app_info.h"

namespace engine {
namespace {
struct World {
    std::vector<std::string> opened;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;

// Outside text goes to the log one line per request, whatever it contains.
std::string Printable(std::string_view s) {
    // Each control byte becomes one '?', so "a\nb" is logged as "a?b". Only the log line is
    // altered; the recorded entries keep the original text.
    std::string out;
    for (char c : s)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}
}  // namespace

void Launcher::OpenUrl(std::string_view url) {
    std::string u(url);
    W().calls.Add("OpenUrl " + u);
    W().opened.push_back(u);
    Log::Infof("Open URL (not opened on this platform): ", Printable(u));
}

void Launcher::OpenSettings(SettingsScreen screen) {
    std::string entry(Action(screen));
    // Only this screen needs to know which app it is about, so only its entry carries data after
    // the action.
    if (screen == SettingsScreen::ApplicationDetails) entry += " package:" + AppInfo::PackageName();
    W().calls.Add("OpenSettings " + entry);
    W().opened.push_back(entry);
    Log::Infof("Open settings (not opened on this platform): ", Printable(entry));
}

std::string_view Launcher::Action(SettingsScreen screen) {
    static constexpr auto kActions = NamesOf<SettingsScreen>(
        {{SettingsScreen::ApplicationDetails, "android.settings.APPLICATION_DETAILS_SETTINGS"},
         {SettingsScreen::Wifi, "android.settings.WIFI_SETTINGS"},
         {SettingsScreen::Device, "android.settings.SETTINGS"}});
    return kActions.Name(screen);
}

const std::vector<std::string>& Launcher::Opened() {
    return W().opened;
}
CallLog& Launcher::Calls() {
    return W().calls;
}

void Launcher::Reset() {
    StandIn<World>::Reset();
}

}  // namespace engine
